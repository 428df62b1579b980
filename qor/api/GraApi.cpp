// Graphics contexts and the built-in fonts. Drawing is not supported yet.
#include "qor/api/BufferLookup.h"
#include "qor/core/Output.h"

using qor::Call;
using qor::Fn;

namespace {

constexpr int32_t kFontSmall = 0x101, kFontMedium = 0x102, kFontLarge = 0x103;

class GraphicContext : public qor::Object {
public:
    explicit GraphicContext(std::shared_ptr<qor::System> s) : system(std::move(s)) {}
    int32_t ObjectType() const override { return Q_GRAPHIC; }
    QID OwnerSystem() const override { return system->Id(); }
    const qor::BoardRef* Board() const override { return system->Board(); }

    std::shared_ptr<qor::System> system;
    double color = 255, backColor = 0, scaleX = 1, scaleY = 1;
    int32_t font = kFontSmall;
};

std::shared_ptr<GraphicContext> LookupContext(Call& call, QID id)
{
    return qor::Lookup<GraphicContext>(call, id, "graphics context");
}

int32_t Font(Fn fn, int32_t value)
{
    Call call(fn);
    return call.Proceed() ? value : 0;
}

}  // namespace

extern "C" QOR_API QID QgraAlloc(QID systemId, QID* graphContextIdPtr)
{
    Call call(Fn::QgraAlloc, systemId, graphContextIdPtr);
    qor::WriteId(graphContextIdPtr, 0);
    if (!call.Proceed())
        return 0;
    auto system = qor::LookupSystem(call, systemId);
    if (!system)
        return 0;
    QID id = qor::Library::Instance().Objects().Insert(std::make_shared<GraphicContext>(system));
    qor::WriteId(graphContextIdPtr, id);
    return id;
}

extern "C" QOR_API void QgraFree(QID graphContextId)
{
    Call call(Fn::QgraFree, graphContextId);
    if (call.Proceed() && LookupContext(call, graphContextId))
        qor::Library::Instance().Objects().Remove(graphContextId);
}

extern "C" QOR_API void QgraColor(QID graphContextId, double foreColor)
{
    Call call(Fn::QgraColor, graphContextId, foreColor);
    if (auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr)
        g->color = foreColor;
}

extern "C" QOR_API void QgraBackColor(QID graphContextId, double backColor)
{
    Call call(Fn::QgraBackColor, graphContextId, backColor);
    if (auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr)
        g->backColor = backColor;
}

extern "C" QOR_API void QgraFont(QID graphContextId, int32_t font)
{
    Call call(Fn::QgraFont, graphContextId, font);
    auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr;
    if (!g)
        return;
    if (font != kFontSmall && font != kFontMedium && font != kFontLarge)
        return call.Fail(QERR_INVALID_PARAMETER, "Not a font of this library.");
    g->font = font;
}

extern "C" QOR_API void QgraFontScale(QID graphContextId, double scaleX, double scaleY)
{
    Call call(Fn::QgraFontScale, graphContextId, scaleX, scaleY);
    auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr;
    if (!g)
        return;
    if (!(scaleX > 0) || !(scaleY > 0))
        return call.Fail(QERR_INVALID_PARAMETER, "Font scales are positive.");
    g->scaleX = scaleX;
    g->scaleY = scaleY;
}

extern "C" QOR_API int32_t QgraFontSmall(void) { return Font(Fn::QgraFontSmall, kFontSmall); }
extern "C" QOR_API int32_t QgraFontMedium(void) { return Font(Fn::QgraFontMedium, kFontMedium); }
extern "C" QOR_API int32_t QgraFontLarge(void) { return Font(Fn::QgraFontLarge, kFontLarge); }
