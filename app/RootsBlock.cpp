#include "app/RootsBlock.h"

#include "app/Window.h"
#include "engine/core/FluidState.h"
#include "engine/engine.h"

namespace {

const char* const kChoice[] = {"Choice0", "Choice1", "Choice2"};
const char* const kChoiceText[] = {"TextChoice0", "TextChoice1", "TextChoice2"};

}  // namespace

std::vector<Control> RootsBlock::Rows(const Places& p)
{
    const auto on = [&p](Control row) { return p.container ? row.In(p.container) : row; };
    return {
        on(StaticText("Pressure", "Pressure", 20, 20, 130, 25).Size(16)),
        on(EditField("dataEntry", 155, 20, 120, 25).Size(16)),
        on(StaticText("StaticText4", "MPa", 285, 20, p.pressureUnitWidth, 25).Size(16)),
        on(StaticText("Temperature", "Temperature", 20, 60, 130, 25).Size(16)),
        on(EditField("dataEntry1", 155, 60, 120, 25).Size(16)),
        on(StaticText("StaticText3", "Kelvin", 285, 60, 80, 25).Size(16)),
        on(GroupBox("GroupBox1", "", 370, 60, 70, 54)),
        RadioButton("Kelvin", "in K", 377, 67, 56, 20).Size(12).In("GroupBox1").Set("units").On(),
        RadioButton("Celsius", "in ˚C", 377, 88, 56, 20).Size(12).In("GroupBox1").Set("units"),
        on(PushButton("calculate", p.calculateText, p.calculateLeft, p.calculateTop, p.calculateWidth, 30)
               .Size(18).Default()),
        on(GroupBox("GroupBox2", "select mathematical solution*", 100, 170, 260, 110).Size(16).Italic()),
        RadioButton("Choice0", "", 115, 200, 20, 20).In("GroupBox2").Set("roots"),
        StaticText("TextChoice0", "", 140, 200, 200, 20).Size(14).Italic().In("GroupBox2"),
        RadioButton("Choice1", "", 115, 225, 20, 20).In("GroupBox2").Set("roots"),
        StaticText("TextChoice1", "", 140, 225, 200, 20).Size(14).Italic().In("GroupBox2"),
        RadioButton("Choice2", "", 115, 250, 20, 20).In("GroupBox2").Set("roots"),
        StaticText("TextChoice2", "", 140, 250, 200, 20).Size(14).Italic().In("GroupBox2"),
        on(StaticText("StaticText1", "* cubic equatons have three solutions, of which two may be complex numbers",
                      245, 285, 195, 30).Size(10).Italic().MultiLine()),
        on(PushButton("Clear", "clear", p.clearLeft, 20, 50, 20).Size(10)),
    };
}

RootsBlock::RootsBlock(Window& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

void RootsBlock::Calculate()
{
    using namespace Globals;
    if (window_.IsOn("Celsius")) TempKelvin = window_.Number("dataEntry1") + 273.15;
    if (window_.IsOn("Kelvin")) TempKelvin = window_.Number("dataEntry1");
    PresMPa = window_.Number("dataEntry");
    const RootTable roots = Volume(fraction, TempKelvin, PresMPa);
    chosen_.reset();
    if (hooks_.rule.emptyBeforeChoicesOff && hooks_.emptyResults) hooks_.emptyResults();
    for (const char* choice : kChoice) window_.SetOn(choice, false);
    for (int k = 0; k < 3; ++k) {
        const double re = roots[0][k];
        const double im = roots[1][k];
        window_.SetRoot(kChoiceText[k], re, im);
        MolarVolumes[k] = im != 0.0 ? 0.0 : re;
    }
    if (!hooks_.rule.emptyBeforeChoicesOff && hooks_.emptyResults) hooks_.emptyResults();
}

void RootsBlock::Kelvin()
{
    if (window_.IsOn("Kelvin")) window_.SetText("StaticText3", QStringLiteral("Kelvin"));
}

void RootsBlock::Celsius()
{
    if (window_.IsOn("Celsius")) window_.SetText("StaticText3", QString::fromUtf8("˚Celsius"));
}

void RootsBlock::Choose(int k)
{
    using namespace Globals;
    if (k < 0 || k > 2 || !window_.IsOn(kChoice[k])) return;
    const double V = MolarVolumes[k];
    StatePoint point{.TempKelvin = TempKelvin, .MolarVolume = V};
    if (hooks_.rule.readsPressure) point.PresMPa = PresMPa;
    if (!IsFluidState(fraction, point)) {
        chosen_.reset();
        window_.SetText("Result", QStringLiteral("no solution"));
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
