#include "windows/thermo/ChemPotWindow.h"

ChemPotWindow::ChemPotWindow()
    : Window({.title = "Chemical Potentials", .width = 450, .height = 715, .placement = Placement::Centred})
{
    Build({
        GroupBox("GroupBox3", "Chemical Potentials", 20, 420, 410, 220).Size(18),
        ListBox("ListBox1", 34, 455, 382, 170).In("GroupBox3").Columns("30% 70%").Headings()
            .Size(14).Italic(),
    });
}

void ChemPotWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "J/mol"});
}
