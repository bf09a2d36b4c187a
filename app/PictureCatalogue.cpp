#include "app/PictureCatalogue.h"

#include <QFile>
#include <map>

/// Registers the compiled-in pictures. They live in a static library, whose
/// registration the linker would drop as unreferenced; Q_INIT_RESOURCE
/// refers to it and must stand outside any namespace, the anonymous one too.
static void RegisterPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

namespace PictureCatalogue {

namespace {

std::map<int, PictureRef>& Caches()
{
    static std::map<int, PictureRef> caches;
    return caches;
}

std::function<PictureRef(int)>& Store()
{
    static std::function<PictureRef(int)> store;
    return store;
}

}  // namespace

const std::vector<int>& Ids()
{
    static const std::vector<int> ids = {
#define TIRVEL_PICTURE_ID(id, name) id,
        TIRVEL_PICTURES(TIRVEL_PICTURE_ID)
#undef TIRVEL_PICTURE_ID
    };
    return ids;
}

PictureRef GetPicture(int id)
{
    RegisterPictures();
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(id);
    if (!QFile::exists(path)) return nullptr;
    auto picture = std::make_shared<QSvgRenderer>(path);
    if (!picture->isValid()) return nullptr;
    return picture;
}

PictureRef Picture(int id)
{
    PictureRef& cache = Caches()[id];
    if (!cache) cache = Store() ? Store()(id) : GetPicture(id);
    return cache;
}

void ReleaseAll()
{
    for (int id : Ids()) Caches()[id].reset();
}

void SetPictureStore(std::function<PictureRef(int)> store)
{
    Store() = std::move(store);
}

}  // namespace PictureCatalogue
