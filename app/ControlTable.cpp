#include "app/ControlTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::vector<Control> InCreationOrder(std::span<const Control> rows, std::initializer_list<const char*> order)
{
    std::vector<Control> table;
    for (const char* name : order) {
        if (!name) continue;
        const Control* found = nullptr;
        for (const Control& row : rows) {
            if (std::strcmp(row.name, name) == 0) found = &row;
        }
        if (!found) {
            std::fprintf(stderr, "control table: no control %s\n", name);
            std::abort();
        }
        table.push_back(*found);
    }
    return table;
}
