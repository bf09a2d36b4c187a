#include "windows/critical/MathAnal.h"

#include <cmath>

#include "app/NumberText.h"
#include "engine/core/State.h"
#include "engine/critical/CriticalAnalysis.h"
#include "windows/fugacity/ComputedText.h"

MathAnal::MathAnal() : Window({.title = "Mathematical Analysis", .width = 460, .height = 315})
{
    Build({
        ListBox("ListBox1", 20, 20, 420, 200).Columns("25% 25% 25% 25%").Headings().Size(10),
        PushButton("calculate", "calculate", 180, 235, 100, 30).Size(18).Default(),
        StaticText("StaticText1", "*", 284, 233, 12, 18).Size(14),
        StaticText("StaticText2", "* calculation time may be extensive for multi-component fluid systems", 20, 285,
                   420, 16)
            .Size(10),
    });
    OnAction("calculate", &MathAnal::calculate_Action);
}

void MathAnal::calculate_Action()
{
    ListBoxWidget* list = List("ListBox1");
    const QString none = QStringLiteral("-");
    for (const Globals::AnalysisRow& row : Globals::CriticalAnalysis(Globals::fraction)) {
        const QString V = QString::fromStdString(IntegerText(row.V));
        // The critical determinant of a fluid with many traces passes the
        // double range where the spinodal itself is found.
        const QString D = std::isfinite(row.D) ? list->NumberCell(3, row.D) : OutOfRangeWords(std::isinf(row.D));
        if (row.found)
            list->AddRow({V, list->NumberCell(1, row.T), list->NumberCell(2, row.P), D});
        else
            list->AddRow({V, none, none, none});
    }
}

void MathAnal::Event_Activate()
{
    ListBoxWidget* list = List("ListBox1");
    list->DeleteAllRows();
    list->SetHeadings({"Molar Volume", "Temp. Spinodal", "Pressure", "Zero Funktion"});
}
