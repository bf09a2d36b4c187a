// The picture catalogue: each picture found by its id at the size of the
// control that shows it, read once per run when its first window is built,
// a missing one asked for again, and the caches released before the windows.
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "support/WindowTesting.h"

using testing_support::CloseByUser;
using testing_support::WindowTest;

namespace {

/// Reads pictures through the catalogue's store as the program does, records
/// every read, and can take pictures away. Puts the program's store back.
class StoreSpy {
public:
    StoreSpy()
    {
        PictureCatalogue::SetPictureStore([this](int id) -> PictureRef {
            reads.push_back(id);
            return missing.count(id) ? nullptr : PictureCatalogue::GetPicture(id);
        });
    }
    ~StoreSpy() { PictureCatalogue::SetPictureStore({}); }
    StoreSpy(const StoreSpy&) = delete;
    StoreSpy& operator=(const StoreSpy&) = delete;

    int ReadsOf(int id) const { return int(std::count(reads.begin(), reads.end(), id)); }

    std::vector<int> reads;
    std::set<int> missing;
};

/// The area as it appears on a white window.
QImage Rendered(QWidget* area)
{
    QImage image(area->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    area->render(&image);
    return image;
}

bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

struct Shown {
    int id;
    QSize size;             // of the control that shows the picture [px]
    WindowAccessor window;  // set-up windows only; the others are built elsewhere
    const char* control;
};

// Every picture, with the control that shows it.
const Shown kPictures[] = {
    {168, {368, 87}, Accessor<Start1Window>, "ImageWell2"},
    {169, {268, 50}, Accessor<Start1Window>, "Canvas1"},
    {170, {228, 60}, Accessor<Start1Window>, "Canvas2"},
    {171, {293, 20}, Accessor<Start1Window>, "Canvas3"},
    {172, {42, 25}, Accessor<Start2Window>, "Canvas1"},
    {173, {186, 50}, Accessor<Start1aWindow>, "Canvas1"},
    {174, {168, 45}, Accessor<Start1aWindow>, "Canvas2"},
    {175, {155, 45}, Accessor<Start1aWindow>, "Canvas4"},
    {176, {121, 45}, Accessor<Start1aWindow>, "Canvas3"},
    {177, {153, 30}, Accessor<Start1aWindow>, "Canvas5"},
    {178, {42, 25}, Accessor<Start2Window>, "Canvas2"},
    {179, {27, 25}, Accessor<Start2Window>, "Canvas3"},
    {180, {39, 25}, Accessor<Start2Window>, "Canvas4"},
    {181, {41, 25}, Accessor<Start2Window>, "Canvas5"},
    {182, {27, 25}, Accessor<Start2Window>, "Canvas6"},
    {183, {29, 25}, Accessor<Start2Window>, "Canvas7"},
    {184, {35, 25}, Accessor<Start2Window>, "Canvas8"},
    {185, {42, 25}, Accessor<Start2Window>, "Canvas10"},
    {186, {48, 25}, Accessor<Start2Window>, "Canvas11"},
    {187, {48, 25}, Accessor<Start2Window>, "Canvas12"},
    {188, {66, 25}, Accessor<Start2Window>, "Canvas13"},
    {189, {72, 25}, Accessor<Start2Window>, "Canvas14"},
    {190, {66, 25}, Accessor<Start2Window>, "Canvas15"},
    {191, {72, 25}, Accessor<Start2Window>, "Canvas16"},
    {192, {72, 25}, Accessor<Start2Window>, "Canvas17"},
    {193, {72, 25}, Accessor<Start2Window>, "Canvas18"},
    {194, {72, 25}, Accessor<Start2Window>, "Canvas19"},
    {195, {72, 25}, Accessor<Start2Window>, "Canvas20"},
    {196, {79, 25}, Accessor<Start2Window>, "Canvas21"},
    {197, {120, 45}, nullptr, "ImageWell4"},
    {199, {295, 100}, nullptr, "Canvas1"},
    {200, {161, 60}, nullptr, "Canvas2"},
    {201, {161, 60}, nullptr, "Canvas3"},
    {202, {322, 60}, nullptr, "Canvas1"},
    {203, {441, 60}, nullptr, "Canvas2"},
    {204, {249, 40}, nullptr, "Canvas3"},
    {205, {204, 70}, nullptr, "Canvas4"},
    {206, {163, 30}, nullptr, "Canvas5"},
    {207, {232, 70}, nullptr, "Canvas6"},
    {208, {232, 50}, nullptr, "Canvas7"},
    {209, {158, 50}, nullptr, "Canvas8"},
    {210, {148, 55}, nullptr, "Canvas1"},
    {211, {127, 55}, nullptr, "Canvas1"},
    {212, {215, 55}, nullptr, "Canvas1"},
    {213, {161, 25}, nullptr, "Canvas1"},
    {214, {214, 25}, nullptr, "Canvas1"},
    {215, {129, 60}, nullptr, "Canvas1"},
    {216, {354, 50}, Accessor<Start1Window>, "Canvas4"},
    {217, {31, 25}, Accessor<Start2Window>, "Canvas9"},
};

using Pictures = WindowTest;

TEST_F(Pictures, EveryPictureIsFoundByItsIdAtTheSizeOfItsControl)
{
    std::vector<int> ids;
    for (const Shown& p : kPictures) ids.push_back(p.id);
    EXPECT_EQ(PictureCatalogue::Ids(), ids);
    EXPECT_EQ(PictureCatalogue::GetPicture(198), nullptr);  // no picture has that id

    for (const Shown& p : kPictures) {
        SCOPED_TRACE(p.id);
        const PictureRef picture = PictureCatalogue::Picture(p.id);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isValid());
        EXPECT_EQ(picture->defaultSize(), p.size);
        if (!p.window) continue;
        // The set-up windows show it in the control it belongs to.
        Window* window = p.window();
        PictureArea* area = window->Picture(p.control);
        EXPECT_EQ(area->Picture(), picture);
        EXPECT_EQ(area->size(), p.size);
        EXPECT_FALSE(Blank(Rendered(area)));
    }
}

TEST_F(Pictures, StartUpReadsTheFivePicturesOfTheTitleWindowAndNothingElse)
{
    StoreSpy store;
    StartProgram();
    EXPECT_EQ(store.reads, (std::vector<int>{168, 169, 170, 171, 216}));

    // The sheet reads its own five when it is first built.
    store.reads.clear();
    Instance<Start1aWindow>();
    EXPECT_EQ(store.reads, (std::vector<int>{173, 174, 176, 175, 177}));
}

TEST_F(Pictures, ARebuiltWindowTakesItsPicturesFromTheCaches)
{
    StoreSpy store;
    Window* fluid = Instance<Start2Window>();
    EXPECT_EQ(store.reads, (std::vector<int>{172, 178, 179, 180, 181, 182, 183, 184, 217, 185, 186, 187, 188,
                                             189, 190, 191, 192, 193, 194, 195, 196}));
    const PictureRef water = fluid->Picture("Canvas1")->Picture();

    CloseByUser(fluid);
    store.reads.clear();
    fluid = Instance<Start2Window>();
    EXPECT_TRUE(store.reads.empty());
    EXPECT_EQ(fluid->Picture("Canvas1")->Picture(), water);
}

TEST_F(Pictures, AMissingPictureLeavesItsAreaBlankAndIsAskedForAgain)
{
    StoreSpy store;
    store.missing = {173};
    Window* sheet = Instance<Start1aWindow>();
    sheet->Show();
    EXPECT_EQ(sheet->Picture("Canvas1")->Picture(), nullptr);
    EXPECT_TRUE(Blank(Rendered(sheet->Picture("Canvas1"))));
    EXPECT_FALSE(Blank(Rendered(sheet->Picture("Canvas2"))));

    // The window works as usual.
    sheet->Button("PushButton1")->click();
    EXPECT_TRUE(Instance<Start2Window>()->isVisible());

    // Built again: the missing one is asked for again, the others are not.
    CloseByUser(sheet);
    Instance<Start1aWindow>();
    EXPECT_EQ(store.ReadsOf(173), 2);
    EXPECT_EQ(store.ReadsOf(174), 1);

    // Once the resources have it, the next window shows it.
    store.missing.clear();
    CloseByUser(Instance<Start1aWindow>());
    EXPECT_FALSE(Blank(Rendered(Instance<Start1aWindow>()->Picture("Canvas1"))));
    EXPECT_EQ(store.ReadsOf(173), 3);
}

// A window whose picture area reports, while the window is being destroyed,
// who else still holds its picture.
class LogoWindow : public Window {
public:
    explicit LogoWindow(long* holdersAtEnd)
        : Window({.title = "Logo", .width = 400, .height = 100}), holdersAtEnd_(holdersAtEnd)
    {
        Build({ImageWell("ImageWell2", 1, 1, 368, 87).Picture(PictureCatalogue::Logo10)});
    }
    ~LogoWindow() override { *holdersAtEnd_ = Picture("ImageWell2")->Picture().use_count(); }

private:
    long* holdersAtEnd_;
};

TEST_F(Pictures, AtExitTheCachesGoFirstAndOpenWindowsKeepTheirPictures)
{
    StoreSpy store;
    long holdersAtEnd = 0;

    // Released caches: a window still open keeps showing its picture.
    auto* window = new LogoWindow(&holdersAtEnd);
    window->show();
    ASSERT_EQ(window->Picture("ImageWell2")->Picture().use_count(), 2);  // the cache and the well
    PictureCatalogue::ReleaseAll();
    EXPECT_EQ(window->Picture("ImageWell2")->Picture().use_count(), 1);
    EXPECT_FALSE(Blank(Rendered(window->Picture("ImageWell2"))));
    delete window;

    // The exit sequence: the cache has let go before the window goes.
    window = new LogoWindow(&holdersAtEnd);
    window->show();
    ASSERT_EQ(window->Picture("ImageWell2")->Picture().use_count(), 2);
    EndProgram();
    EXPECT_EQ(holdersAtEnd, 1);
    EXPECT_EQ(store.ReadsOf(168), 2);
}

}  // namespace
