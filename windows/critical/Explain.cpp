#include "windows/critical/Explain.h"

Explain::Explain()
    : Window({.title = "Explanation", .width = 500, .height = 710})
{
}
