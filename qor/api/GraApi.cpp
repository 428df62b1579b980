// Graphics contexts, the built-in fonts, and drawing into buffers: dots,
// lines, rectangles and text. Q_DEFAULT as context draws with the buffer's
// largest value on a transparent background in the small font.
#include <cmath>
#include <mutex>

#include "qor/api/BufferLookup.h"
#include "qor/core/Output.h"
#include "qor/graphics/Draw.h"

using qor::Call;
using qor::Fn;

namespace {

// Turns drawing requests into pixel changes using settings held per context. The settings entry
// points look up a GraphicContext and edit its Settings under its mutex. The drawing entry points
// hand a small lambda to Draw, which copies the settings, finds the buffer, runs the lambda under
// the pixel lock and then announces the changed region. SettingsOf gives Q_DEFAULT a fresh
// Settings without any context object, so the calls that change settings do not accept it while
// drawing and inquiry do.
constexpr int32_t kFontSmall = 0x101, kFontMedium = 0x102, kFontLarge = 0x103;

struct Settings {
    double color = 255, backColor = 0, scaleX = 1, scaleY = 1;
    int32_t font = kFontSmall;
    int32_t background = Q_TRANSPARENT;
    // Set only for the Q_DEFAULT context. The value depends on the sample type, so color stays
    // provisional until Draw has found the buffer and fills it in.
    bool defaultColor = false;  // the buffer's largest value

    // Works because the font constants are consecutive: small gives 1, medium 0x102 - 0x101 + 1 =
    // 2, large 3. A font added elsewhere in the range would break the sizes.
    double FontSize() const { return font - kFontSmall + 1; }
    qor::TextStyle Style() const
    {
        // Font size and user scale multiply: the medium font with scaleX 1.5 and scaleY 1 is drawn
        // at 3 by 2.
        return {color, backColor, background == Q_OPAQUE, scaleX * FontSize(), scaleY * FontSize()};
    }
};

class GraphicContext : public qor::Object {
public:
    explicit GraphicContext(std::shared_ptr<qor::System> s) : system(std::move(s)) {}
    int32_t ObjectType() const override { return Q_GRAPHIC; }
    QID OwnerSystem() const override { return system->Id(); }
    const qor::BoardRef* Board() const override { return system->Board(); }

    // Returns a copy, so a drawing works on one consistent set of values and the mutex is not held
    // while pixels are written.
    Settings Get() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return settings;
    }
    // Runs the given function with the mutex held. It must not call Get or Change on the same
    // context, since the mutex is not recursive.
    template <class F>
    void Change(F change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        change(settings);
    }

    // Shared ownership keeps the System object alive for OwnerSystem and Board as long as this
    // context exists.
    std::shared_ptr<qor::System> system;

private:
    mutable std::mutex mutex;
    Settings settings;
};

std::shared_ptr<GraphicContext> LookupContext(Call& call, QID id)
{
    return qor::Lookup<GraphicContext>(call, id, "graphics context");
}

// The settings of a context argument; false after an error.
bool SettingsOf(Call& call, QID id, Settings& out)
{
    // The cast matches Q_DEFAULT to the id type, so the comparison is made between two QID values.
    if (id == static_cast<QID>(Q_DEFAULT)) {
        out = Settings{};
        out.defaultColor = true;
        return true;
    }
    auto g = LookupContext(call, id);
    if (g)
        out = g->Get();
    return g != nullptr;
}

// Shared body of the three font getters: the constant is returned if the call may proceed,
// otherwise 0, which is no valid font.
int32_t Font(Fn fn, int32_t value)
{
    Call call(fn);
    return call.Proceed() ? value : 0;
}

bool IsFont(int32_t font) { return font == kFontSmall || font == kFontMedium || font == kFontLarge; }

// Largest value of a sample: 8 unsigned bits give 2^8 - 1 = 255, 8 signed bits 2^7 - 1 = 127.
// Computing in double keeps 32 bits from overflowing an integer shift.
double StoredSampleMax(const qor::SampleType& t) { return std::ldexp(1.0, t.bits - (t.isSigned ? 1 : 0)) - 1; }

// Runs one drawing on a buffer with a context's settings, then tells the
// buffer's watchers and hooks what changed.
template <class Drawing>
void Draw(Call& call, QID contextId, QID bufId, Drawing drawing)
{
    Settings s;
    // The context is resolved before the buffer, so if both ids are bad the context is the one
    // reported.
    if (!call.Proceed() || !SettingsOf(call, contextId, s))
        return;
    auto buffer = qor::LookupBuffer(call, bufId);
    if (!buffer)
        return;
    // Changes the local copy only; the same default context can draw 255 into one buffer and 65535
    // into another.
    if (s.defaultColor)
        s.color = StoredSampleMax(buffer->Type());
    qor::Region changed;
    {
        // The lock covers just the drawing. It is released at the end of this block, before
        // watchers and hooks run, so they are not called with the pixels locked.
        qor::PixelLock lock(*buffer);
        changed = drawing(buffer->View(), s);
    }
    // A drawing that returns an empty region changed nothing, so nobody is told.
    if (!changed.Empty())
        buffer->NotifyModified(changed.x, changed.y, changed.w, changed.h);
}

// Validates before it assigns, so a rejected value leaves the setting as it was. QgraControl runs
// it inside Change, with the context's mutex held.
void ControlSetting(Call& call, Settings& s, int32_t type, double value)
{
    switch (type) {
    case Q_COLOR: s.color = value; return;
    case Q_BACKCOLOR: s.backColor = value; return;
    case Q_FONT:
        if (!IsFont(static_cast<int32_t>(value)))
            return call.Fail(QERR_INVALID_CONTROL_VALUE, "Not a font of this library.");
        s.font = static_cast<int32_t>(value);
        return;
    case Q_FONT_SCALE_X:
    case Q_FONT_SCALE_Y:
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // scales.
        if (!(value > 0))
            return call.Fail(QERR_INVALID_CONTROL_VALUE, "Font scales are positive.");
        (type == Q_FONT_SCALE_X ? s.scaleX : s.scaleY) = value;
        return;
    case Q_BACKGROUND_MODE:
        if (value != Q_OPAQUE && value != Q_TRANSPARENT)
            return call.Fail(QERR_INVALID_CONTROL_VALUE, "The background is Q_OPAQUE or Q_TRANSPARENT.");
        s.background = static_cast<int32_t>(value);
        return;
    default: call.Fail(QERR_INVALID_CONTROL_TYPE);
    }
}

}  // namespace

extern "C" QOR_API QID QgraAlloc(QID systemId, QID* graphContextIdPtr)
{
    Call call(Fn::QgraAlloc, systemId, graphContextIdPtr);
    // AllocOnSystem resolves the system and calls this lambda to build the context, which takes
    // shared ownership of the system it is given.
    return qor::AllocOnSystem(call, systemId, graphContextIdPtr, [](const std::shared_ptr<qor::System>& system) {
        auto context = std::make_shared<GraphicContext>(system);
        qor::Library::Instance().Objects().Insert(context);
        return context;
    });
}

extern "C" QOR_API void QgraFree(QID graphContextId)
{
    Call call(Fn::QgraFree, graphContextId);
    qor::FreeObject<GraphicContext>(call, graphContextId, "graphics context");
}

extern "C" QOR_API void QgraControl(QID graphContextId, int32_t controlType, double controlValue)
{
    Call call(Fn::QgraControl, graphContextId, controlType, controlValue);
    // A refused call and a failed lookup both yield null here, so a single test skips the change.
    if (auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr)
        g->Change([&](Settings& s) { ControlSetting(call, s, controlType, controlValue); });
}

extern "C" QOR_API void QgraInquire(QID graphContextId, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QgraInquire, graphContextId, inquireType, userVarPtr);
    Settings s;
    if (!call.Proceed() || !SettingsOf(call, graphContextId, s))
        return;
    // Needed for Q_OWNER_SYSTEM alone, because Settings does not hold the system. If no context
    // object is found, the owner is given as 0.
    auto g = qor::Library::Instance().Objects().FindAs<GraphicContext>(graphContextId);
    switch (inquireType) {
    // The default context has no fixed colour before a buffer is known, so Q_DEFAULT itself is the
    // answer and not the provisional 255.
    case Q_COLOR: return qor::WriteDouble(userVarPtr, s.defaultColor ? Q_DEFAULT : s.color);
    case Q_BACKCOLOR: return qor::WriteDouble(userVarPtr, s.backColor);
    case Q_FONT_SCALE_X: return qor::WriteDouble(userVarPtr, s.scaleX);
    case Q_FONT_SCALE_Y: return qor::WriteDouble(userVarPtr, s.scaleY);
    case Q_FONT: return qor::WriteInt(userVarPtr, s.font);
    case Q_BACKGROUND_MODE: return qor::WriteInt(userVarPtr, s.background);
    // Taken from Style, so both font and scale count: the large font at scaleX 2 asks for the cell
    // width at 6.
    case Q_FONT_SIZE_X: return qor::WriteInt(userVarPtr, qor::CellWidth(s.Style().scaleX));
    case Q_FONT_SIZE_Y: return qor::WriteInt(userVarPtr, qor::CellHeight(s.Style().scaleY));
    case Q_OWNER_SYSTEM: return qor::WriteInt(userVarPtr, g ? static_cast<int32_t>(g->system->Id()) : 0);
    default: call.Fail(QERR_INVALID_INQUIRE_TYPE);
    }
}

extern "C" QOR_API void QgraColor(QID graphContextId, double foreColor)
{
    Call call(Fn::QgraColor, graphContextId, foreColor);
    if (auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr)
        g->Change([&](Settings& s) { s.color = foreColor; });
}

extern "C" QOR_API void QgraBackColor(QID graphContextId, double backColor)
{
    Call call(Fn::QgraBackColor, graphContextId, backColor);
    if (auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr)
        g->Change([&](Settings& s) { s.backColor = backColor; });
}

extern "C" QOR_API void QgraFont(QID graphContextId, int32_t font)
{
    Call call(Fn::QgraFont, graphContextId, font);
    auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr;
    if (!g)
        return;
    // Checked after the lookup, so a bad context id is reported ahead of a bad font.
    if (!IsFont(font))
        return call.Fail(QERR_INVALID_PARAMETER, "Not a font of this library.");
    g->Change([&](Settings& s) { s.font = font; });
}

extern "C" QOR_API void QgraFontScale(QID graphContextId, double scaleX, double scaleY)
{
    Call call(Fn::QgraFontScale, graphContextId, scaleX, scaleY);
    auto g = call.Proceed() ? LookupContext(call, graphContextId) : nullptr;
    if (!g)
        return;
    if (!(scaleX > 0) || !(scaleY > 0))
        return call.Fail(QERR_INVALID_PARAMETER, "Font scales are positive.");
    // Both scales change under one lock; a drawing on another thread cannot pick up the new X with
    // the old Y.
    g->Change([&](Settings& s) {
        s.scaleX = scaleX;
        s.scaleY = scaleY;
    });
}

extern "C" QOR_API int32_t QgraFontSmall(void) { return Font(Fn::QgraFontSmall, kFontSmall); }
extern "C" QOR_API int32_t QgraFontMedium(void) { return Font(Fn::QgraFontMedium, kFontMedium); }
extern "C" QOR_API int32_t QgraFontLarge(void) { return Font(Fn::QgraFontLarge, kFontLarge); }

extern "C" QOR_API void QgraClear(QID graphContextId, QID dstBufId)
{
    Call call(Fn::QgraClear, graphContextId, dstBufId);
    Draw(call, graphContextId, dstBufId, [](const qor::PixelView& v, const Settings& s) {
        // The end corner is inclusive, hence the - 1: a 640 x 480 buffer is filled from 0,0 to
        // 639,479. The background colour is used even when the background mode is transparent.
        return qor::FillRect(v, 0, 0, v.sizeX - 1, v.sizeY - 1, s.backColor);
    });
}

extern "C" QOR_API void QgraDot(QID graphContextId, QID dstBufId, int32_t x, int32_t y)
{
    Call call(Fn::QgraDot, graphContextId, dstBufId, x, y);
    Draw(call, graphContextId, dstBufId,
         [&](const qor::PixelView& v, const Settings& s) { return qor::DrawDot(v, x, y, s.color); });
}

extern "C" QOR_API void QgraLine(QID graphContextId, QID dstBufId, int32_t startX, int32_t startY, int32_t endX,
                                 int32_t endY)
{
    Call call(Fn::QgraLine, graphContextId, dstBufId, startX, startY, endX, endY);
    Draw(call, graphContextId, dstBufId, [&](const qor::PixelView& v, const Settings& s) {
        return qor::DrawLine(v, startX, startY, endX, endY, s.color);
    });
}

extern "C" QOR_API void QgraRect(QID graphContextId, QID dstBufId, int32_t startX, int32_t startY, int32_t endX,
                                 int32_t endY)
{
    Call call(Fn::QgraRect, graphContextId, dstBufId, startX, startY, endX, endY);
    Draw(call, graphContextId, dstBufId, [&](const qor::PixelView& v, const Settings& s) {
        return qor::DrawRect(v, startX, startY, endX, endY, s.color);
    });
}

extern "C" QOR_API void QgraRectFill(QID graphContextId, QID dstBufId, int32_t startX, int32_t startY, int32_t endX,
                                     int32_t endY)
{
    Call call(Fn::QgraRectFill, graphContextId, dstBufId, startX, startY, endX, endY);
    Draw(call, graphContextId, dstBufId, [&](const qor::PixelView& v, const Settings& s) {
        return qor::FillRect(v, startX, startY, endX, endY, s.color);
    });
}

extern "C" QOR_API void QgraText(QID graphContextId, QID dstBufId, int32_t x, int32_t y, const char* text)
{
    Call call(Fn::QgraText, graphContextId, dstBufId, x, y, text);
    // Tested before Draw so that the lambda never passes a null text on. When the call may not
    // proceed, control falls through to Draw, which makes the same test and returns.
    if (call.Proceed() && !text)
        return call.Fail(QERR_INVALID_PARAMETER, "No text.");
    // Style is built inside the lambda, after Draw has replaced the default colour with the
    // buffer's maximum.
    Draw(call, graphContextId, dstBufId,
         [&](const qor::PixelView& v, const Settings& s) { return qor::DrawText(v, x, y, text, s.Style()); });
}
