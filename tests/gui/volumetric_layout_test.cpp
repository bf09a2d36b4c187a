// The volumetric, fugacity and activity windows as laid out: the texts by
// which users know these windows, and what their control tables alone do not
// show (the tables themselves are walked in layout_test.cpp).
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "support/WindowTesting.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/volumetric/Isochore.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"
#include "windows/volumetric/VolumeWindow.h"

using testing_support::WindowTest;

namespace {

using VolumetricLayout = WindowTest;

// Compares each listed label with the text its window shows, then checks how the activity,
// temperature and isochore windows are arranged beyond their control tables.
TEST_F(VolumetricLayout, TheTextsTheWindowsAreKnownBy)
{
    // One expected label: the accessor that gives its window, the control's object name and the
    // exact text.
    struct Text {
        WindowAccessor open;
        const char* control;
        const char* text;
    };
    const Text texts[] = {
        {Accessor<PressureWindow>, "PushButton1", "Isochore calculation"},
        {Accessor<PressureWindow>, "StaticText1", "cm /mol"},
        {Accessor<PressureWindow>, "Celsius", "in \u02DAC"},
        {Accessor<Isochore>, "StaticText4", "\u02DAC"},
        {Accessor<Isochore>, "StaticText6", "degree"},
        {Accessor<Isochore>, "Export", "export"},
        {Accessor<TemperatureWindow>, "StaticText4", "Kelvin"},
        {Accessor<VolumeWindow>, "StaticText1", "* cubic equatons have three solutions, of which two may be complex numbers"},
        {Accessor<VolumeWindow>, "GroupBox2", "select mathematical solution*"},
        {Accessor<VolumeWindow>, "ExcessMolarVolume", "Excess Molar Volume"},
        {Accessor<FugacityWindow>, "calculate", "calculate molar volume"},
        {Accessor<ActivityWindow>, "StandardText1", "Pure real gases at selected T and P(ref.)"},
        {Accessor<ActivityWindow>, "StandardText2", "Pure ideal gases at selected T and P(ref.)"},
        {Accessor<ActivityWindow>, "StandardText0", "Pure real gases at selected T and P"},
        {Accessor<ActivityWindow>, "GroupBox4", "select standard state conditions"},
        {Accessor<ActivityWindow>, "PushButton1", "continue"},
    };
    for (const Text& t : texts) {
        Window* window = t.open();
        // Several windows reuse names such as StaticText4 and PushButton1, so the trace names the
        // control in a failure.
        SCOPED_TRACE(t.control);
        // The literals are UTF-8, so they are decoded before being compared with the QString.
        EXPECT_EQ(window->Text(t.control), QString::fromUtf8(t.text));
    }
    // The activity window: panel, bar on the window, Return's two buttons.
    Window* activities = Instance<ActivityWindow>();
    // The scroll bar's parent is the window's content itself, not a panel inside it.
    EXPECT_EQ(activities->Find<QWidget>("ScrollBar1")->parentWidget(), activities->Content());
    EXPECT_EQ(activities->Find<QWidget>("calculate")->parentWidget()->objectName(), "Rectangle1");
    // Return has two buttons here: the window's default button is "calculate", and PushButton1
    // carries its own default flag.
    EXPECT_EQ(activities->DefaultButton(), activities->Button("calculate"));
    EXPECT_TRUE(activities->Button("PushButton1")->isDefault());
    // Only the temperature window is built hidden.
    EXPECT_FALSE(Instance<TemperatureWindow>()->Props().visible);
    // Only placement is checked for the isochore window, which must keep the default.
    EXPECT_EQ(Instance<Isochore>()->Props().placement, Placement::Default);
}

}  // namespace
