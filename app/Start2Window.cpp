#include "app/Start2Window.h"

#include "app/NumberText.h"
#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start3Window.h"
#include "engine/core/Counts.h"
#include "engine/core/State.h"

namespace {

/// The entry field of each species, by SpeciesIndex.
constexpr std::array<const char*, Globals::kSpeciesCount> kFields = {
    "H2Onumber",    "CO2number",    "N2number",     "H2Snumber",    "NH3number",     "H2number",
    "O2number",     "COnumber",     "Arnumber",     "CH4number",    "C2H6number",    "C3H8number",
    "iC4H10number", "nC4H10number", "iC5H12number", "nC5H12number", "nC6H14number",  "nC7H16number",
    "nC8H18number", "nC9H20number", "nC10H22number",
};

const QString kAdjust = QStringLiteral("adjust fractions!");

Control FractionField(const char* name, int left, int top)
{
    return EditField(name, left, top, 150, 25).Size(16);
}

/// The formula picture that labels a field, at its own width.
Control Formula(const char* name, int left, int top, int width, PictureSource picture)
{
    return Canvas(name, left, top, width, 25).Picture(picture);
}

}  // namespace

Start2Window::Start2Window() : Window({.title = "Fluid", .width = 545, .height = 585})
{
    // The counts stand for what the window shows: a new window shows empty
    // fields, so it starts from zero counts.
    Globals::IntegerFraction.fill(0);

    using namespace PictureCatalogue;
    // Gases on the left, hydrocarbons on the right, 35 pixels apart; the
    // fields are made in this order, which is also their Tab order.
    Build({
        RoundRectangle("RoundRectangle1", 100, 475, 160, 35),
        StaticText("Sum", "0", 110, 480, 140, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText1", "Fluid Composition", 20, 20, 165, 22).Size(18),
        StaticText("StaticText2", "amount-of-substance fraction (\"mole\" fraction)", 20, 45, 260, 20).Size(11),
        FractionField("H2Onumber", 105, 100),
        FractionField("CO2number", 105, 135),
        FractionField("CH4number", 375, 100),
        FractionField("N2number", 105, 170),
        FractionField("C2H6number", 375, 135),
        FractionField("H2Snumber", 105, 205),
        FractionField("NH3number", 105, 240),
        FractionField("H2number", 105, 275),
        FractionField("O2number", 105, 310),
        FractionField("COnumber", 105, 345),
        StaticText("StaticText3", "sum:", 40, 480, 42, 22).Size(16),
        PushButton("continue2", "continue", 240, 540, 75, 25).Size(12).Default(),
        Line("Line1", 105, 463, 255, 463),
        PushButton("Clear", "clear", 470, 20, 50, 20).Size(10),
        FractionField("C3H8number", 375, 170),
        FractionField("iC4H10number", 375, 205),
        FractionField("nC4H10number", 375, 240),
        FractionField("iC5H12number", 375, 275),
        FractionField("nC5H12number", 375, 310),
        FractionField("nC6H14number", 375, 345),
        FractionField("nC7H16number", 375, 380),
        FractionField("nC8H18number", 375, 415),
        FractionField("nC10H22number", 375, 485),
        StaticText("StaticText51", "Hydrocarbons", 290, 70, 129, 22).Size(18),
        StaticText("StaticText52", "Gases", 40, 70, 63, 22).Size(18),
        FractionField("nC9H20number", 375, 450),
        FractionField("Arnumber", 105, 380),
        Formula("Canvas1", 40, 100, 42, H2O_42),
        Formula("Canvas2", 40, 135, 42, CO2_42),
        Formula("Canvas3", 40, 170, 27, N2_27),
        Formula("Canvas4", 40, 205, 39, H2S_39),
        Formula("Canvas5", 40, 240, 41, NH3_41),
        Formula("Canvas6", 40, 275, 27, H2_27),
        Formula("Canvas7", 40, 310, 29, O2_29),
        Formula("Canvas8", 40, 345, 35, CO_35),
        Formula("Canvas9", 40, 380, 31, Ar_31),
        Formula("Canvas10", 290, 100, 42, CH4_42),
        Formula("Canvas11", 290, 135, 48, C2H6_48),
        Formula("Canvas12", 290, 170, 48, C3H8_48),
        Formula("Canvas13", 290, 205, 66, iC4H10_66),
        Formula("Canvas14", 290, 240, 72, nC4H10_72),
        Formula("Canvas15", 290, 275, 66, iC5H12_66),
        Formula("Canvas16", 290, 310, 72, nC5H12_72),
        Formula("Canvas17", 290, 345, 72, nC6H14_72),
        Formula("Canvas18", 290, 380, 72, nC7H16_72),
        Formula("Canvas19", 290, 415, 72, nC8H18_72),
        Formula("Canvas20", 290, 450, 72, nC9H20_72),
        Formula("Canvas21", 290, 485, 79, nC10H22_79),
    });
    OnTextChange("H2Onumber", &Start2Window::H2Onumber_TextChange);
    OnTextChange("CO2number", &Start2Window::CO2number_TextChange);
    OnTextChange("N2number", &Start2Window::N2number_TextChange);
    OnTextChange("H2Snumber", &Start2Window::H2Snumber_TextChange);
    OnTextChange("NH3number", &Start2Window::NH3number_TextChange);
    OnTextChange("H2number", &Start2Window::H2number_TextChange);
    OnTextChange("O2number", &Start2Window::O2number_TextChange);
    OnTextChange("COnumber", &Start2Window::COnumber_TextChange);
    OnTextChange("Arnumber", &Start2Window::Arnumber_TextChange);
    OnTextChange("CH4number", &Start2Window::CH4number_TextChange);
    OnTextChange("C2H6number", &Start2Window::C2H6number_TextChange);
    OnTextChange("C3H8number", &Start2Window::C3H8number_TextChange);
    OnTextChange("iC4H10number", &Start2Window::iC4H10number_TextChange);
    OnTextChange("nC4H10number", &Start2Window::nC4H10number_TextChange);
    OnTextChange("iC5H12number", &Start2Window::iC5H12number_TextChange);
    OnTextChange("nC5H12number", &Start2Window::nC5H12number_TextChange);
    OnTextChange("nC6H14number", &Start2Window::nC6H14number_TextChange);
    OnTextChange("nC7H16number", &Start2Window::nC7H16number_TextChange);
    OnTextChange("nC8H18number", &Start2Window::nC8H18number_TextChange);
    OnTextChange("nC9H20number", &Start2Window::nC9H20number_TextChange);
    OnTextChange("nC10H22number", &Start2Window::nC10H22number_TextChange);
    OnAction("continue2", &Start2Window::continue2_Action);
    OnAction("Clear", &Start2Window::Clear_Action);
}

void Start2Window::Entry(Globals::SpeciesIndex k)
{
    // Rounded to the nearest count, so that every fraction typed with at
    // most twelve decimals gets its exact count (0.0021 · 10¹² is
    // 2099999999.9999998 as a double).
    const std::optional<std::int64_t> count =
        Globals::ToCount(Number(kFields[k]) * double(Globals::PrecisionFactor));
    Globals::IntegerFraction[k] = count.value_or(0);
    uncounted_[k] = !count;
    ShowSum();
}

std::optional<std::int64_t> Start2Window::Total() const
{
    std::int64_t total = 0;
    for (Globals::SpeciesIndex i = 0; i < Globals::kSpeciesCount; ++i) {
        if (uncounted_[i]) return std::nullopt;
        const std::optional<std::int64_t> sum = Globals::AddCounts(total, Globals::IntegerFraction[i]);
        if (!sum) return std::nullopt;
        total = *sum;
    }
    return total;
}

void Start2Window::ShowSum()
{
    const std::optional<std::int64_t> total = Total();
    // The sum keeps all its digits: a sum a hair off one must not read as 1.
    if (total) SetText("Sum", QString::fromStdString(NumberText(double(*total) / double(Globals::PrecisionFactor))));
    else SetText("Sum", kAdjust);
}

void Start2Window::continue2_Action()
{
    // Every count a mole fraction between 0 and 1, and together exactly 1.
    const std::int64_t whole = Globals::PrecisionFactor;
    const std::optional<std::int64_t> total = Total();
    bool fractions = total && *total == whole;
    for (std::int64_t count : Globals::IntegerFraction) fractions = fractions && count >= 0 && count <= whole;
    if (!fractions) {
        SetText("Sum", kAdjust);
        return;
    }
    for (Globals::SpeciesIndex i = 0; i < Globals::kSpeciesCount; ++i)
        Globals::fraction[i] = double(Globals::IntegerFraction[i]) / double(whole);
    Instance<Start3Window>()->Show();
}

void Start2Window::Clear_Action()
{
    Globals::fraction.fill(0.0);
    // Every count goes, also that of a field that was empty already and so
    // sees no change of its text.
    Globals::IntegerFraction.fill(0);
    uncounted_.fill(false);
    for (const char* field : kFields) SetText(field, QString());
    ShowSum();
}
