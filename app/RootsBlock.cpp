#include "app/RootsBlock.h"

#include "app/ComputedTemperature.h"
#include "app/FailureTexts.h"
#include "app/Window.h"
#include "engine/core/FluidState.h"
#include "engine/engine.h"

namespace {

const char* const kChoice[] = {"Choice0", "Choice1", "Choice2"};
const char* const kChoiceText[] = {"TextChoice0", "TextChoice1", "TextChoice2"};
const char* const kFootnote = "* cubic equatons have three solutions, of which two may be complex numbers";

}  // namespace

std::vector<Control> RootsBlock::Rows(const Places& p)
{
    const auto on = [&p](Control row) { return p.container ? row.In(p.container) : row; };
    const int top = p.top, left = p.rootsLeft, choice = p.choiceLeft, text = p.choiceLeft + 25;
    const int row0 = p.rootsTop + 30, row1 = p.rootsTop + 55, row2 = p.rootsTop + 80;
    return {
        on(StaticText("Pressure", "Pressure", 20, top, 130, 25).Size(16)),
        on(StaticText("Temperature", "Temperature", 20, top + 40, 130, 25).Size(16)),
        on(EditField("dataEntry", 155, top, 120, 25).Size(16)),
        on(EditField("dataEntry1", 155, top + 40, 120, 25).Size(16)),
        on(PushButton("calculate", p.calculateText, p.calculateLeft, p.calculateTop, p.calculateWidth, 30)
               .Size(18).Default()),
        on(StaticText("TextChoice0", "", text, row0, 200, 20).Size(14).Italic()),
        on(StaticText("StaticText3", "Kelvin", p.unitLeft, top + 40, 80, 25).Size(16)),
        on(StaticText("StaticText4", "MPa", p.unitLeft, top, p.pressureUnitWidth, 25).Size(16)),
        on(RadioButton("Kelvin", "in K", p.pairLeft + 7, p.pairTop + 7, 56, 20).Size(12).Set("units").On()),
        on(RadioButton("Celsius", "in ˚C", p.pairLeft + 7, p.pairTop + 28, 56, 20).Size(12).Set("units")),
        on(RadioButton("Choice0", "", choice, row0, 20, 20).Set("roots")),
        on(RadioButton("Choice2", "", choice, row2, 20, 20).Set("roots")),
        on(RadioButton("Choice1", "", choice, row1, 20, 20).Set("roots")),
        on(GroupBox("GroupBox1", "", p.pairLeft, p.pairTop, 70, 54)),
        on(GroupBox("GroupBox2", "select mathematical solution*", left, p.rootsTop, 260, 110).Size(16).Italic()),
        StaticText("TextChoice1", "", text, row1, 200, 20).Size(14).Italic().In("GroupBox2"),
        StaticText("TextChoice2", "", text, row2, 200, 20).Size(14).Italic().In("GroupBox2"),
    };
}

Control RootsBlock::ClearButton(const Places& p)
{
    Control row = PushButton("Clear", "clear", p.clearLeft, p.top, 50, 20).Size(10);
    if (p.container) row.In(p.container);
    return row;
}

Control RootsBlock::Footnote(const Places& p)
{
    Control row = StaticText(p.footnoteName, kFootnote, p.footnoteLeft, p.rootsTop + 115, 195, 30)
                      .Size(10).Italic().MultiLine();
    if (p.container) row.In(p.container);
    return row;
}

RootsBlock::RootsBlock(Window& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

void RootsBlock::Calculate()
{
    using namespace Globals;
    TempKelvin = ReadTypedKelvin(window_, "dataEntry1");
    PresMPa = window_.Number("dataEntry");
    // Without a species the cubic has no roots to offer: those of an empty
    // composition are the ideal gas RT/P and rounding.
    const bool solvable = HasFluid(fraction);
    const RootTable roots = Volume(fraction, TempKelvin, PresMPa);
    chosen_.reset();
    if (hooks_.rule.emptyBeforeChoicesOff && hooks_.emptyResults) hooks_.emptyResults();
    for (const char* choice : kChoice) window_.SetOn(choice, false);
    for (int k = 0; k < 3; ++k) {
        const double re = roots[0][k];
        const double im = roots[1][k];
        if (solvable) window_.SetRoot(kChoiceText[k], re, im);
        else window_.SetText(kChoiceText[k], kNoSolutionText);
        MolarVolumes[k] = im != 0.0 || !solvable ? 0.0 : re;
    }
    if (!hooks_.rule.emptyBeforeChoicesOff && hooks_.emptyResults) hooks_.emptyResults();
}

void RootsBlock::Kelvin() { ShowTypedTemperatureUnit(window_, "Kelvin", "StaticText3"); }

void RootsBlock::Celsius() { ShowTypedTemperatureUnit(window_, "Celsius", "StaticText3"); }

void RootsBlock::Choose(int k)
{
    using namespace Globals;
    if (k < 0 || k > 2 || !window_.IsOn(kChoice[k])) return;
    const double V = MolarVolumes[k];
    StatePoint point{.TempKelvin = TempKelvin, .MolarVolume = V};
    if (hooks_.rule.readsPressure) point.PresMPa = PresMPa;
    if (!IsFluidState(fraction, point)) {
        chosen_.reset();
        window_.SetText("Result", kNoSolutionText);
        if (hooks_.followUp) hooks_.followUp(std::nullopt);
        return;
    }
    chosen_ = V;
    window_.SetNumber("Result", V);
    if (hooks_.followUp) hooks_.followUp(V);
}

void RootsBlock::Clear()
{
    window_.SetText("dataEntry", QString());
    window_.SetText("dataEntry1", QString());
    for (const char* text : kChoiceText) window_.SetText(text, QString());
    for (const char* choice : kChoice) window_.SetOn(choice, false);
    chosen_.reset();
}
