/*
 * Tabulates temperature against pressure along the isochore at MolarVolumes[0] for the global
 * composition, and exports the same grid as a file in the working folder. The min, max and step
 * fields feed IsochorePressures for both calculate and export. Refused fields are marked with a
 * prompt text instead of producing a table. The report label under Export shortens its folder to
 * fit and carries the full path as a tooltip. Activation refreshes the molar volume and density
 * and empties the table.
 */
#include "windows/volumetric/Isochore.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <limits>

#include "app/Controls.h"
#include "app/FailureTexts.h"
#include "app/NumberText.h"
#include "engine/engine.h"

namespace {

// Prompt written into a refused field; GridInput reads it back as NaN instead of parsing the
// prompt text.
const QString kPutNumber = QStringLiteral("put number");

}  // namespace

Isochore::Isochore() : Window({.title = "Isochore", .width = 300, .height = 480})
{
    Build({
        ListBox("ListBox1", 50, 230, 200, 195).Columns("50% 50%").Headings().Grid().Size(10),
        StaticText("StaticText1", "min. temperature", 20, 90, 110, 18).Size(12).MultiLine(),
        StaticText("StaticText2", "max. temperature", 20, 115, 110, 18).Size(12).MultiLine(),
        StaticText("StaticText3", "step size", 20, 140, 110, 18).Size(12).MultiLine(),
        PushButton("calculate", "calculate", 100, 180, 100, 30).Size(16).Default(),
        EditField("minimum", 150, 90, 80, 18).Size(12),
        EditField("maximum", 150, 115, 80, 18).Size(12),
        EditField("interval", 150, 140, 80, 18).Size(12),
        StaticText("StaticText4", "˚C", 240, 90, 25, 18).Size(12).MultiLine(),
        StaticText("StaticText5", "˚C", 240, 115, 25, 18).Size(12).MultiLine(),
        StaticText("StaticText6", "degree", 240, 140, 45, 18).Size(12).MultiLine(),
        StaticText("MolarVolume", "Molar Volume", 20, 20, 100, 20).Size(14),
        StaticText("StaticText7", "cm /mol", 220, 20, 65, 20).Size(14),
        Superscript("StaticText8", "3", "StaticText7", 16, 20).Size(11),
        StaticText("ResultV", "", 135, 20, 70, 20),
        StaticText("MolarVolume1", "Density", 19, 50, 100, 20).Size(14),
        StaticText("StaticText9", "g/cm", 219, 50, 65, 20).Size(14),
        Superscript("StaticText10", "3", "StaticText9", 16, 20).Size(11),
        StaticText("ResultV1", "", 134, 50, 70, 20),
        PushButton("Export", "export", 185, 435, 60, 20).Size(12),
        StaticText("StaticText11", "", 20, 458, 260, 18).Size(10),
    });
    OnAction("calculate", &Isochore::calculate_Action);
    OnAction("Export", &Isochore::Export_Action);
    // The export report takes the mouse, unlike the other labels, so that
    // its tooltip can show the whole path it shortens.
    Find<QLabel>("StaticText11")->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

double Isochore::GridInput(const char* name) const
{
    if (Text(name) == kPutNumber) return std::numeric_limits<double>::quiet_NaN();
    return Number(name);
}

bool Isochore::MarkRefusedFields(bool minimum, bool maximum, bool interval)
{
    if (minimum) SetText("minimum", kPutNumber);
    if (maximum) SetText("maximum", kPutNumber);
    if (interval) SetText("interval", kPutNumber);
    // Every refused field is marked, not only the first. The result is true when any was refused,
    // so the caller stops before touching the table.
    return minimum || maximum || interval;
}

void Isochore::calculate_Action()
{
    using namespace Globals;
    const Globals::IsochoreGrid grid = IsochorePressures(fraction, MolarVolumes[0], GridInput("minimum"),
                                                         GridInput("maximum"), GridInput("interval"),
                                                         IsochoreStart::Table);
    // Refused fields leave the previous table in place.
    if (MarkRefusedFields(grid.minimumRefused, grid.maximumRefused, grid.intervalRefused)) return;
    ListBoxWidget* list = List("ListBox1");
    // The list is emptied before the volume check, so an unusable volume leaves no stale rows
    // beside its no solution.
    list->DeleteAllRows();
    if (grid.volumeRefused) {
        ShowMolarVolume();
        return;
    }
    // Repaints are held off while the rows go in, one per grid point, with Celsius in column 0 and
    // MPa in column 1.
    list->setUpdatesEnabled(false);
    for (std::size_t k = 0; k < grid.TempCelsius.size(); ++k) {
        const int row = list->AddRow({});
        list->SetNumberCell(row, 0, grid.TempCelsius[k]);
        list->SetNumberCell(row, 1, grid.PresMPa[k]);
    }
    list->setUpdatesEnabled(true);
}

void Isochore::Export_Action()
{
    using namespace Globals;
    const double V = MolarVolumes[0];
    const Globals::IsochoreGrid grid = IsochorePressures(fraction, V, GridInput("minimum"), GridInput("maximum"),
                                                         GridInput("interval"), IsochoreStart::Export);
    if (MarkRefusedFields(grid.minimumRefused, grid.maximumRefused, grid.intervalRefused)) {
        SetText("StaticText11", QStringLiteral("not written: put numbers"));
        // The tooltip is cleared so no earlier file's path stays under the failure note.
        Find<QLabel>("StaticText11")->setToolTip(QString());
        return;
    }
    if (grid.volumeRefused) {
        ShowMolarVolume();
        SetText("StaticText11", QStringLiteral("not written: no solution at this molar volume"));
        Find<QLabel>("StaticText11")->setToolTip(QString());
        return;
    }
    // The name is only ever a file name in the working folder, never a path.
    const QString name = QString::fromStdString(IsochoreFileName(V, NumberText));
    const QString path = QDir::current().absoluteFilePath(name);
    const std::string text = IsochoreFileText(grid, NumberText);
    // Written beside its final place and renamed over it: a failure leaves
    // an earlier file whole and no partial one.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit();
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (written) {
        // A separator is added unless the folder already ends in one, as a root folder does.
        const QString separator = folder.endsWith(QDir::separator()) ? QString() : QString(QDir::separator());
        // The file name goes in as the tail, so shortening cuts only the folder and never the
        // name. On failure the tail is empty.
        ReportExport(QStringLiteral("written: "), folder + separator, name, QDir::toNativeSeparators(path));
    } else {
        ReportExport(QStringLiteral("not written: ") + file.errorString() + QStringLiteral(" in "), folder,
                     QString(), QDir::toNativeSeparators(path));
    }
}

void Isochore::ReportExport(const QString& head, const QString& folder, const QString& tail, const QString& path)
{
    auto* label = Find<QLabel>("StaticText11");
    const auto fits = TextFits(label->font(), TextRoom(label));
    // line(kept) keeps kept characters of the folder, with the front half rounded up. For a folder
    // of 10 with kept 5, it gives the first 3 characters, an ellipsis and the last 2.
    const auto line = [&](qsizetype kept) {
        if (kept >= folder.size()) return head + folder + tail;
        const qsizetype front = (kept + 1) / 2;
        return head + folder.left(front) + QStringLiteral("\u2026") + folder.right(kept - front) + tail;
    };
    // The most characters of the folder that fit, by bisection.
    qsizetype lo = 0, hi = folder.size();
    // The whole folder is used when it fits. Otherwise the search finds the largest kept whose
    // line fits. Because mid rounds up, lo always moves, and the loop ends with lo equal to hi, or
    // 0 when nothing fits.
    if (!fits(line(hi).toStdString())) {
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(line(mid).toStdString())) lo = mid;
            else hi = mid - 1;
        }
    }
    label->setText(line(hi));
    // The tooltip always carries the unshortened path.
    label->setToolTip(path);
}

void Isochore::ShowMolarVolume()
{
    using namespace Globals;
    const double V = MolarVolumes[0];
    // A composition of no species has no molar volume to speak of: what
    // its cubic leaves behind is rounding.
    if (HasFluid(fraction)) SetNumber("ResultV", V);
    else SetText("ResultV", kNoSolutionText);
    // Density needs both a fluid and a volume above the co-volume; otherwise it reads no solution.
    if (IsAboveCoVolume(fraction, V) && HasFluid(fraction)) SetNumber("ResultV1", Density(fraction, V));
    else SetText("ResultV1", kNoSolutionText);
}

void Isochore::Event_Activate()
{
    // Each activation refreshes the volume and empties the table, so rows appear again only
    // through calculate.
    ShowMolarVolume();
    ListBoxWidget* list = List("ListBox1");
    list->DeleteAllRows();
    list->SetHeadings({"Temperature (˚C)", "Pressure (MPa)"});
}
