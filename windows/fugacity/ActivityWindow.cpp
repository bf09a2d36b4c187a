#include "windows/fugacity/ActivityWindow.h"

ActivityWindow::ActivityWindow()
    : Window({.title = "Activities",
              .width = 480,
              .height = 700,
              .resizable = true,
              .minWidth = 480,
              .minHeight = 400,
              .maxWidth = 480,
              .maxHeight = 800,
              .placement = Placement::Centred})
{
    Build({
        GroupBox("GroupBox3", "Activities", 20, 610, 420, 170).Size(18),
        ListBox("ListBox1", 34, 645, 390, 120).In("GroupBox3").Columns("20% 40% 40%").Headings()
            .Size(14).Italic(),
    });
}

void ActivityWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "activity", "coefficient"});
}
