#include "windows/fugacity/FugacityWindow.h"

FugacityWindow::FugacityWindow()
    : Window({.title = "Fugacities", .width = 460, .height = 590, .placement = Placement::Centred})
{
    Build({
        GroupBox("GroupBox3", "Fugacities", 20, 380, 420, 190).Size(18),
        ListBox("ListBox1", 34, 415, 390, 140).In("GroupBox3").Columns("20% 40% 40%").Headings()
            .Size(14).Italic(),
    });
}

void FugacityWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "fugacity (in MPa)", "coefficient"});
}
