// Displays: allocation, the image they render of their buffer (depths,
// 16-to-8, keying), its refresh when the buffer changes, the notification to
// the window, inquiry and control.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;
using qortest::SystemEntry;

// Copies v into the red, green and blue bytes under an opaque alpha, so Grey(0xAB) is 0xFFABABAB.
// v has to lie in 0 to 255, since a larger value would carry into the next channel.
constexpr uint32_t Grey(uint32_t v) { return 0xFF000000u | v * 0x010101u; }

// The rendered image of a display, copied out.
struct Image {
    int32_t sizeX = 0, sizeY = 0, panX = 0, panY = 0;
    uint32_t serial = 0;
    void* window = nullptr;
    std::vector<uint32_t> pixels;
    // Rows lie in pixels without padding, so At(4, 2) of an 8 x 4 image reads element 20. There is
    // no range check: x and y must lie inside the image.
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * sizeX + x]; }
};

// Copies the image while it is locked, so tests can compare it after the display has moved on.
// When there is nothing to lock it returns false and leaves out as it was.
bool Take(QID display, Image& out)
{
    QDISPLAYIMAGE image;
    QDISPLAYFRAME frame = QorDisplayLockImage(display, &image);
    if (!frame)
        return false;
    out.sizeX = image.sizeX;
    out.sizeY = image.sizeY;
    out.panX = image.panX;
    out.panY = image.panY;
    out.serial = image.serial;
    out.window = image.window;
    out.pixels.clear();
    for (int32_t y = 0; y < image.sizeY; ++y) {
        // The pitch counts bytes, not pixels, so the row address is worked out on a byte pointer
        // before the cast back. Just sizeX pixels are then copied, which drops any padding at the
        // end of a row.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(image.pixels) +
                                                                size_t(y) * image.pitch);
        out.pixels.insert(out.pixels.end(), row, row + image.sizeX);
    }
    // Pairs with the successful lock above; image.pixels is not read after this point.
    QorDisplayUnlockImage(frame);
    return true;
}

// Atomic because the continuous grab test polls count while notifications arrive from outside its
// own loop.
struct Notices {
    std::atomic<int> count{0};
    std::atomic<void*> window{nullptr};
};

void Notice(QID, void* window, void* user)
{
    auto* n = static_cast<Notices*>(user);
    // The window is stored before the count rises, so a reader that sees the new count also sees
    // the window that came with it.
    n->window = window;
    ++n->count;
}

class Displays : public QorTest {
protected:
    // The base SetUp runs first and the display needs hal, so the order matters. A failed ASSERT
    // here keeps the test body from running with a null display.
    void SetUp() override
    {
        QorTest::SetUp();
        hal = QsysAlloc(SystemEntry("qorhal.so"), 0, Q_DEFAULT, nullptr);
        vga = QsysAlloc(SystemEntry("qorvga.so"), 0, Q_DEFAULT, nullptr);
        disp = QdispAlloc(hal, Q_DEFAULT, "Q_WINDOWED", Q_WINDOWED_DISPLAY, nullptr);
        ASSERT_NE(disp, 0u);
    }
    // Allocates on hal, the system that owns disp. Q_DISP is needed for selection:
    // SelectionErrorsAndInquiries shows that a buffer without it is refused.
    QID Buffer(int32_t bands, int32_t type, int32_t sizeX = 4, int32_t sizeY = 2)
    {
        return QbufAllocColor(hal, bands, sizeX, sizeY, type, Q_IMAGE + Q_PROC + Q_DISP + Q_GRAB, nullptr);
    }
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value. If nothing can be locked, the test is marked failed and the caller gets an image of
    // size 0 with no pixels.
    Image Shown()
    {
        Image image;
        EXPECT_TRUE(Take(disp, image));
        return image;
    }

    QID hal = 0, vga = 0, disp = 0;
};

TEST_F(Displays, BoardAndVgaSystemsHaveADisplayAndTheHostNone)
{
    EXPECT_NE(QdispAlloc(vga, 0, "Q_DEFAULT", Q_DEFAULT, nullptr), 0u);
    // The format name is accepted in lower case too, and disp already exists on this same system.
    EXPECT_NE(QdispAlloc(hal, 0, "q_default", Q_DEFAULT, nullptr), 0u) << "any number of displays";
    struct Refusal {
        QID system;
        int32_t number;
        const char* format;
        int32_t error;
    };
    const Refusal cases[] = {
        {host, 0, "Q_DEFAULT", QERR_DEVICE_NOT_PRESENT},
        {hal, 1, "Q_DEFAULT", QERR_DEVICE_NOT_PRESENT},
        {hal, 0, "Q_OVERLAY", QERR_INVALID_PARAMETER},
        {hal, 0, nullptr, QERR_INVALID_PARAMETER},
    };
    for (const Refusal& c : cases) {
        // Starts at a value other than 0, so the check below proves that a refused allocation
        // writes 0 to the caller's identifier.
        QID out = 3;
        EXPECT_EQ(QdispAlloc(c.system, c.number, c.format, Q_DEFAULT, &out), 0u);
        EXPECT_EQ(out, 0u);
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), c.error);
    }
    // The inquiry about an object takes its identifier added to the inquiry type.
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + disp, nullptr), Q_DISPLAY);
    char format[64] = {};
    QdispInquire(disp, Q_FORMAT, format);
    EXPECT_STREQ(format, "Q_WINDOWED");
    EXPECT_EQ(QdispInquire(disp, Q_INIT_FLAG, nullptr), Q_WINDOWED_DISPLAY);
}

// With three bands the samples hold all of red, then green, then blue. Pixel 2 of the colour case
// takes samples 2, 6 and 10, which are 1, 3 and 255, and shows as 0xFF0103FF.
struct RenderCase {
    const char* what;
    int32_t bands, type;
    std::vector<uint16_t> samples;  // planar, 4 x 1 pixels
    int32_t sixteenToEight, shift;  // Q_DEFAULT: as the display starts
    std::vector<uint32_t> image;    // the first row
};

TEST_F(Displays, TheImageShowsEachDepthAsEightBits)
{
    // The expected values follow from shifts: 10 bits drop two, so 512 gives 128 and 3 gives 0; 4
    // bits gain four, so 15 gives 240. A shift of 2 turns 0x0400 into 256, which is held at 255.
    // Signed samples are raised by 128, so 0xFF, or -1, gives 127. With 16-to-8 disabled each
    // sample fills two pixels, low byte first, and the row becomes 8 wide.
    const RenderCase cases[] = {
        {"8 bits grey", 1, 8, {0, 1, 128, 255}, Q_DEFAULT, Q_DEFAULT, {Grey(0), Grey(1), Grey(128), Grey(255)}},
        {"colour", 3, 8, {255, 0, 1, 2, 0, 255, 3, 4, 0, 0, 255, 5}, Q_DEFAULT, Q_DEFAULT,
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0103FFu, 0xFF020405u}},
        {"16 bits, its top byte", 1, 16, {0xABCD, 0x00FF, 0xFFFF, 0x0100}, Q_DEFAULT, Q_DEFAULT,
         {Grey(0xAB), Grey(0), Grey(0xFF), Grey(1)}},
        {"10 bits in 16, the top 8", 1, 10, {1023, 4, 3, 512}, Q_DEFAULT, Q_DEFAULT,
         {Grey(255), Grey(1), Grey(0), Grey(128)}},
        {"16 bits shifted by 2, saturated", 1, 16, {0x0100, 0x03FC, 0x0400, 0xFFFF}, Q_ENABLE, 2,
         {Grey(64), Grey(255), Grey(255), Grey(255)}},
        {"signed 8 bits", 1, 8 + Q_SIGNED, {0x80, 0xFF, 0x00, 0x7F}, Q_DEFAULT, Q_DEFAULT,
         {Grey(0), Grey(127), Grey(128), Grey(255)}},
        {"4 bits", 1, 4, {0, 1, 8, 15}, Q_DEFAULT, Q_DEFAULT, {Grey(0), Grey(16), Grey(128), Grey(240)}},
        {"16 bits as both bytes", 1, 16, {0xABCD, 0x0102, 0, 0}, Q_DISABLE, Q_DEFAULT,
         {Grey(0xCD), Grey(0xAB), Grey(2), Grey(1), Grey(0), Grey(0), Grey(0), Grey(0)}},
    };
    for (const RenderCase& c : cases) {
        QID buf = Buffer(c.bands, c.type, 4, 1);
        ASSERT_NE(buf, 0u) << c.what;
        // The low byte of the type is the depth; masking leaves out Q_SIGNED, so signed 8-bit
        // samples still take one byte each.
        const bool wide = (c.type & 0xFF) > 8;
        std::vector<uint8_t> bytes;
        for (uint16_t s : c.samples) {
            // Wide samples go in low byte first, the order the buffer is expected to hold them in.
            bytes.push_back(uint8_t(s));
            if (wide)
                bytes.push_back(uint8_t(s >> 8));
        }
        QbufPut(buf, bytes.data());
        // Both controls are set for every case because the cases share one display, and a shift of
        // 2 or a disabled conversion would otherwise carry over into the next one.
        QdispControl(disp, Q_DISPLAY_16_TO_8, c.sixteenToEight == Q_DEFAULT ? Q_ENABLE : c.sixteenToEight);
        QdispControl(disp, Q_DISPLAY_16_TO_8_SHIFT, c.shift);
        QdispSelect(disp, buf);
        const Image image = Shown();
        EXPECT_EQ(image.sizeX, int32_t(c.image.size())) << c.what;
        EXPECT_EQ(image.pixels, c.image) << c.what;
        // Selecting 0 takes the buffer off the display before it is freed.
        QdispSelect(disp, 0);
        QbufFree(buf);
    }
}

TEST_F(Displays, KeyedPixelsAreClear)
{
    QID colour = Buffer(3, 8, 2, 1);
    // Planar, two bytes a band: the pixels have red 0x10 and 0x11, with green and blue 0.
    const uint8_t rgb[] = {0x10, 0x11, 0x00, 0x00, 0x00, 0x00};
    QbufPut(colour, rgb);
    QdispSelect(disp, colour);
    // The key colour has red in its low byte, whereas the image has it above green and blue. Key
    // 0x10 thus matches the first pixel, which becomes 0 in all four bytes, not in alpha alone.
    QdispOverlayKey(disp, Q_KEY_ON_COLOR, Q_EQUAL, 0xFF, 0x40000010);
    EXPECT_EQ(QdispInquire(disp, Q_KEY_MODE, nullptr), Q_KEY_ON_COLOR);
    EXPECT_EQ(QdispInquire(disp, Q_KEY_COLOR, nullptr), 0x40000010);
    EXPECT_EQ(Shown().pixels, (std::vector<uint32_t>{0x00000000u, 0xFF110000u}));
    // Just the bits in the mask are compared: 0x11 & 0xF0 is 0x10, the same as the key, so the
    // second pixel is cleared as well.
    QdispOverlayKey(disp, Q_KEY_ON_COLOR, Q_EQUAL, 0xF0, 0x40000010);
    EXPECT_EQ(Shown().pixels, (std::vector<uint32_t>{0x00000000u, 0x00000000u})) << "under the mask";
    QdispOverlayKey(disp, Q_KEY_OFF, 0, 0, 0);
    EXPECT_EQ(Shown().pixels[0], 0xFF100000u);

    QID grey = Buffer(1, 8, 2, 1);
    const uint8_t values[] = {5, 6};
    QbufPut(grey, values);
    QdispSelect(disp, grey);
    QdispOverlayKey(disp, Q_KEY_ON_COLOR, Q_EQUAL, 0xFF, 5);
    EXPECT_EQ(Shown().pixels, (std::vector<uint32_t>{0x00000000u, Grey(6)})) << "a palette index as key";
    // 4 is not an accepted key condition, so the call has to leave an error.
    QdispOverlayKey(disp, Q_KEY_ON_COLOR, 4, 0xFF, 5);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_PARAMETER);
}

TEST_F(Displays, TheImageFollowsEveryChangeOfTheBufferAndTellsTheWindow)
{
    QID buf = Buffer(1, 8, 8, 4);
    Notices notices;
    QorDisplaySetNotify(disp, Notice, &notices);
    // The address of any object will do as the window, since the test just compares pointers.
    int window = 0;
    QdispSelectWindow(disp, buf, &window);
    // Selecting a buffer with a window is itself a change and already notifies once; the later
    // counts build on this 1.
    EXPECT_EQ(notices.count.load(), 1);
    EXPECT_EQ(notices.window.load(), &window);
    const uint32_t first = Shown().serial;
    EXPECT_EQ(Shown().window, &window);

    const uint8_t two[] = {9, 9};
    // Writes a 2 x 1 area at (3, 2), so its second pixel is (4, 2).
    QbufPut2d(buf, 3, 2, 2, 1, two);
    Image image = Shown();
    EXPECT_EQ(image.At(4, 2), Grey(9));
    EXPECT_GT(image.serial, first);
    EXPECT_EQ(notices.count.load(), 2);

    // The child covers x 4 to 7 and y 1 to 3 of its parent. (7, 3) is therefore its last pixel,
    // and (3, 3) lies just outside and must keep its 0.
    QID child = QbufChild2d(buf, 4, 1, 4, 3, nullptr);
    QbufClear(child, 200);
    image = Shown();
    EXPECT_EQ(image.At(7, 3), Grey(200)) << "a child's change shows in its parent's image";
    EXPECT_EQ(image.At(3, 3), Grey(0));
    EXPECT_EQ(notices.count.load(), 3);

    QdispPan(disp, 3, 1);
    EXPECT_EQ(Shown().panX, 3);
    EXPECT_EQ(QdispInquire(disp, Q_OFFSET_Y, nullptr), 1);
    EXPECT_EQ(notices.count.load(), 4);

    // Ends the notifications, so the count must stay at 4 although the clear below changes the
    // image.
    QorDisplaySetNotify(disp, nullptr, nullptr);
    QbufClear(buf, 1);
    EXPECT_EQ(notices.count.load(), 4);
    EXPECT_EQ(Shown().At(0, 0), Grey(1)) << "rendered even when nobody is told";
}

TEST_F(Displays, TheImageFollowsAContinuousGrab)
{
    // 0x40 by 0x30 active pixels are 64 x 48, the size of the buffer below.
    QID dig = QdigAlloc(hal, Q_DEFAULT,
                        "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\nDIG_PCLK  1000000\n"
                        "DIG_HTOTAL  100\nDIG_VTOTAL  50\n",
                        Q_MEMORY_DCF, nullptr);
    QID buf = Buffer(1, 8, 64, 48);
    Notices notices;
    QdispSelect(disp, buf);
    // Set after the selection, so that a notification from selecting is not counted among the
    // frames.
    QorDisplaySetNotify(disp, Notice, &notices);
    QsysControl(hal, Q_LIVE_GRAB, Q_ENABLE);
    QdigGrabContinuous(dig, buf);
    // The deadline turns missing frames into a failed check instead of an endless wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (notices.count.load() < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The grab must stop before the comparison, or a new frame could land between reading the
    // buffer pixel and taking the image.
    QdigHalt(dig);
    EXPECT_GE(notices.count.load(), 3) << "live frames refresh the display";
    uint8_t pixel = 0;
    QbufGet2d(buf, 40, 40, 1, 1, &pixel);
    EXPECT_EQ(Shown().At(40, 40), Grey(pixel));
}

TEST_F(Displays, SelectionErrorsAndInquiries)
{
    // Has no Q_DISP, the attribute that selection asks for.
    QID plain = QbufAllocColor(hal, 1, 4, 4, 8, Q_IMAGE + Q_PROC, nullptr);
    QdispSelect(disp, plain);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_BUFFER_ATTRIBUTE);
    QID buf = Buffer(1, 8);
    QdispSelect(disp, buf);
    EXPECT_EQ(QdispInquire(disp, Q_SELECTED, nullptr), static_cast<int32_t>(buf));
    EXPECT_EQ(QdispInquire(disp, Q_SIZE_X, nullptr), 4);
    // A valid buffer that is not the selected one is refused, and the selection stays: deselecting
    // buf afterwards succeeds.
    QdispDeselect(disp, plain);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_PARAMETER);
    QdispDeselect(disp, buf);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    QDISPLAYIMAGE image;
    EXPECT_EQ(QorDisplayLockImage(disp, &image), nullptr) << "nothing shown";
    QdispSelect(disp, buf);
    // Freed while still selected, to show that the display lets go of it by itself.
    QbufFree(buf);
    EXPECT_EQ(QdispInquire(disp, Q_SELECTED, nullptr), 0) << "a freed buffer is no longer selected";
}

TEST_F(Displays, ControlsTakeTheirValuesAndRefuseOthers)
{
    struct ControlCase {
        int32_t type;
        intptr_t value;
        int32_t result;  // of QdispControl
    };
    // The refused entries cover a value outside the choices, a shift of 17, a priority of 2^40,
    // which does not fit 32 bits, and the key colour, which can be inquired but is set through
    // QdispOverlayKey.
    const ControlCase cases[] = {
        {Q_DISPLAY_16_TO_8, Q_DISABLE, 1}, {Q_DISPLAY_16_TO_8, 3, 0},       {Q_DISPLAY_16_TO_8_SHIFT, 8, 1},
        {Q_DISPLAY_16_TO_8_SHIFT, 17, 0},  {Q_WINDOW_MOVE, Q_DISABLE, 1},   {Q_WINDOW_RESIZE, 0, 0},
        {Q_THREAD_PRIORITY, 3, 1},         {Q_THREAD_PRIORITY, intptr_t(1) << 40, 0}, {Q_KEY_COLOR, 1, 0},
    };
    for (const ControlCase& c : cases) {
        EXPECT_EQ(QdispControl(disp, c.type, c.value), c.result) << c.type;
        // An accepted value must read back unchanged; a refused one must leave an error.
        if (c.result)
            EXPECT_EQ(QdispInquire(disp, c.type, nullptr), c.value) << c.type;
        else
            EXPECT_NE(QappGetError(Q_CURRENT, nullptr), 0) << c.type;
    }
    EXPECT_EQ(QdispInquire(disp, Q_KEY_SUPPORTED, nullptr), 1);
    EXPECT_EQ(QdispInquire(disp, Q_OWNER_SYSTEM, nullptr), static_cast<int32_t>(hal));
}

TEST_F(Displays, ChangingTheNotificationWaitsForOneInFlight)
{
    QID buf = Buffer(1, 8);
    QdispSelect(disp, buf);
    // Static because the routine is a plain function pointer, and a lambda that captures locals
    // cannot become one.
    static std::atomic<bool> entered, release;
    // Statics outlive the test, so they are reset in case it runs again in the same process.
    entered = release = false;
    QDISPLAYNOTIFYPTR slow = [](QID, void*, void*) {
        entered = true;
        while (!release)
            std::this_thread::yield();
    };
    QorDisplaySetNotify(disp, slow, nullptr);
    // The clear has its own thread because the routine it sets off spins until release, which this
    // thread sets further down.
    std::thread writer([&] { QbufClear(buf, 3); });
    // Without this wait the change could come before the routine has started, and there would be
    // nothing in flight to wait for.
    while (!entered)
        std::this_thread::yield();
    std::atomic<bool> changed{false};
    std::thread changer([&] {
        QorDisplaySetNotify(disp, nullptr, nullptr);
        changed = true;
    });
    // Gives the changer time to return too early, if it were going to.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(changed.load()) << "the routine still runs";
    // Must come before the joins: the writer and the changer both depend on the routine ending.
    release = true;
    writer.join();
    changer.join();
    EXPECT_TRUE(changed.load());
}

}  // namespace
