// Application, errors, hooks and the call trace.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "QorTestSupport.h"

namespace {

using qortest::QorTest;

// Drives the library through its C entry points and checks what its hooks, error records and
// object ids report back. A hook test registers a plain function together with a pointer to a
// struct; the function runs in the middle of a traced call, asks for details through the event
// handle and stores them in the struct, which the test body compares afterwards. Errors are read
// with QappGetError straight after the call under test, because a later successful call clears the
// thread's record.
struct Recorder {
    std::vector<std::string> events;
};

std::string FunctionOf(QHOOKEVENT e)
{
    // Zero-filled, so the result is an empty string if the inquiry writes nothing.
    char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
    // Q_CURRENT_FCT alone gives the function's number; with Q_MESSAGE added it gives the name as
    // text.
    QappGetHookInfo(e, Q_CURRENT_FCT + Q_MESSAGE, name);
    return name;
}

// Adds one entry per dispatch, such as "start QbufFree". The user pointer must be a Recorder that
// lives until the hook is removed.
int32_t Record(int32_t type, QHOOKEVENT e, void* user)
{
    const char* kind = type == Q_TRACE_START ? "start" : type == Q_TRACE_END ? "end" : "error";
    static_cast<Recorder*>(user)->events.push_back(std::string(kind) + " " + FunctionOf(e));
    return 0;
}

class AppHooks : public QorTest {
protected:
    // Installs the recorder on all three types and forgets what the installing calls traced.
    void Install(Recorder& r)
    {
        for (int32_t type : {Q_TRACE_START, Q_ERROR_CURRENT, Q_TRACE_END})
            QappHookFunction(type, Record, &r);
        // The start hook is in place after the first round of the loop, so the later
        // QappHookFunction calls leave entries before the test has done anything.
        r.events.clear();
    }
    // Takes off the pair of routine and user pointer given at registration. While it runs, its own
    // calls can still reach the hooks not yet removed, so tests copy the recorded events first.
    void Remove(QHOOKFCTPTR routine, void* user)
    {
        for (int32_t type : {Q_TRACE_START, Q_ERROR_CURRENT, Q_TRACE_END})
            QappHookFunction(type + Q_UNHOOK, routine, user);
    }
};

TEST_F(AppHooks, RunInTheOrderStartErrorEnd)
{
    Recorder r;
    Install(r);
    QbufFree(12345);  // not allocated: an error
    QsysInquire(host, Q_SYSTEM_TYPE, nullptr);
    const auto seen = r.events;
    Remove(Record, &r);
    // The failing call gives three entries with the error between start and end, the successful
    // one just two.
    EXPECT_EQ(seen, (std::vector<std::string>{"start QbufFree", "error QbufFree", "end QbufFree", "start QsysInquire",
                                              "end QsysInquire"}));
}

// notASystem holds the id of another kind of object, so that inquiring it as a system fails; calls
// tells whether the hook ran again after removing itself.
struct SelfRemover {
    QID notASystem = 0;
    int calls = 0;
    int32_t inquired = 0;
    int32_t errorDuringHook = 0;
};

// Makes a failing library call from inside a hook and then unhooks itself. The error is read
// before the unhooking, since a successful call in between would clear it.
int32_t InquireAndUnhook(int32_t type, QHOOKEVENT, void* user)
{
    auto* s = static_cast<SelfRemover*>(user);
    ++s->calls;
    s->inquired = QsysInquire(s->notASystem, Q_SYSTEM_TYPE, nullptr);
    s->errorDuringHook = QappGetError(Q_CURRENT, nullptr);
    QappHookFunction(type + Q_UNHOOK, InquireAndUnhook, user);
    return 0;
}

TEST_F(AppHooks, AHookMayCallTheLibraryAndUnhookItself)
{
    SelfRemover s;
    // The application's id is valid but is no system, so the nested inquiry ends in
    // QERR_INVALID_ID.
    s.notASystem = app;
    Recorder r;
    QappHookFunction(Q_TRACE_START, InquireAndUnhook, &s);
    Install(r);
    QsysInquire(host, Q_NUMBER, nullptr);
    QsysInquire(host, Q_NUMBER, nullptr);
    const auto seen = r.events;
    Remove(Record, &r);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(s.errorDuringHook, QERR_INVALID_ID) << "the nested call keeps its own error";
    // The nested QsysInquire ran no hooks; the outer calls were traced completely.
    EXPECT_EQ(seen, (std::vector<std::string>{"start QsysInquire", "end QsysInquire", "start QsysInquire",
                                              "end QsysInquire"}));
    QsysInquire(host, Q_NUMBER, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << "the outer call's record is the thread's after it";
}

// Its user pointer is the Recorder of the other hook, which lets it name that registration
// exactly.
int32_t RemoveOther(int32_t, QHOOKEVENT, void* user)
{
    QappHookFunction(Q_TRACE_START + Q_UNHOOK, Record, user);
    return 0;
}

TEST_F(AppHooks, AHookRemovedDuringADispatchIsNotCalled)
{
    Recorder r;
    // Registered first so that it is dispatched first; in the other order Record would already
    // have run by the time it is removed.
    QappHookFunction(Q_TRACE_START, RemoveOther, &r);
    QappHookFunction(Q_TRACE_START, Record, &r);
    QsysInquire(host, Q_NUMBER, nullptr);
    EXPECT_TRUE(r.events.empty());
}

TEST_F(AppHooks, UnhookingAnUnknownHookIsAnError)
{
    Recorder r;
    QappHookFunction(Q_TRACE_END + Q_UNHOOK, Record, &r);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_HOOK_NOT_FOUND);
}

// What CaptureParams saw of the last traced call. Ids and whole numbers share the list longs,
// while a double, a string and a pointer have one slot each, so of two strings the later would
// stay.
struct Params {
    int32_t count = 0;
    std::vector<int32_t> types;
    std::vector<int32_t> longs;
    double real = 0;
    std::string text;
    const void* pointer = nullptr;
};

int32_t CaptureParams(int32_t, QHOOKEVENT e, void* user)
{
    auto* p = static_cast<Params*>(user);
    p->count = QappGetHookInfo(e, Q_PARAM_NB, nullptr);
    // The hook runs again for each traced call, so the lists start afresh; real, text and pointer
    // keep their last value.
    p->types.clear();
    p->longs.clear();
    // Parameters count from 1: the first is asked for as Q_PARAM_TYPE + 1 and Q_PARAM_VALUE + 1.
    for (int32_t i = 1; i <= p->count; ++i) {
        int32_t type = 0;
        p->types.push_back(QappGetHookInfo(e, Q_PARAM_TYPE + i, &type));
        EXPECT_EQ(type, p->types.back());
        // The type decides what is written through the pointer, so the variable passed has to
        // match it.
        if (type == Q_TYPE_DOUBLE)
            QappGetHookInfo(e, Q_PARAM_VALUE + i, &p->real);
        else if (type == Q_TYPE_STRING) {
            const char* s = nullptr;
            QappGetHookInfo(e, Q_PARAM_VALUE + i, &s);
            // Copied, because the test reads the text after the traced call is over.
            p->text = s;
        } else if (type == Q_TYPE_PTR)
            QappGetHookInfo(e, Q_PARAM_VALUE + i, &p->pointer);
        else
            p->longs.push_back(QappGetHookInfo(e, Q_PARAM_VALUE + i, nullptr));
    }
    return 0;
}

TEST_F(AppHooks, ExposeParameterCountTypesAndValues)
{
    Params p;
    QappHookFunction(Q_TRACE_START, CaptureParams, &p);
    QID out = 0;
    QID buf = QbufAllocColor(host, 3, 64, 32, 16, Q_IMAGE + Q_PROC, &out);
    // The id, five numbers and the pointer make seven; the first six land in longs.
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.types, (std::vector<int32_t>{Q_TYPE_QOR_ID, Q_TYPE_LONG, Q_TYPE_LONG, Q_TYPE_LONG, Q_TYPE_LONG,
                                             Q_TYPE_LONG, Q_TYPE_PTR}));
    EXPECT_EQ(p.longs, (std::vector<int32_t>{int32_t(host), 3, 64, 32, 16, Q_IMAGE + Q_PROC}));
    EXPECT_EQ(p.pointer, &out);

    QbufClear(buf, 12.5);
    EXPECT_EQ(p.types, (std::vector<int32_t>{Q_TYPE_QOR_ID, Q_TYPE_DOUBLE}));
    EXPECT_DOUBLE_EQ(p.real, 12.5);

    // The export cannot succeed, but the start hook runs before the failure and has the parameters
    // by then.
    QbufExport("/nonexistent/folder/x.tif", Q_TIFF, buf);
    EXPECT_EQ(p.types, (std::vector<int32_t>{Q_TYPE_STRING, Q_TYPE_LONG, Q_TYPE_QOR_ID}));
    EXPECT_EQ(p.text, "/nonexistent/folder/x.tif");
    QappHookFunction(Q_TRACE_START + Q_UNHOOK, CaptureParams, &p);
}

struct ErrorSeen {
    int32_t code = 0, function = 0, subs = 0;
    std::string name, message, sub1;
};

int32_t CaptureError(int32_t, QHOOKEVENT e, void* user)
{
    auto* s = static_cast<ErrorSeen*>(user);
    // One buffer serves three texts in turn, so each is copied into the struct before the next
    // inquiry overwrites it.
    char text[Q_ERROR_MESSAGE_SIZE];
    s->code = QappGetHookInfo(e, Q_CURRENT, nullptr);
    s->function = QappGetHookInfo(e, Q_CURRENT_FCT, nullptr);
    s->subs = QappGetHookInfo(e, Q_CURRENT_SUB_NB, nullptr);
    QappGetHookInfo(e, Q_CURRENT_FCT + Q_MESSAGE, text);
    s->name = text;
    QappGetHookInfo(e, Q_CURRENT + Q_MESSAGE, text);
    s->message = text;
    QappGetHookInfo(e, Q_CURRENT_SUB_1 + Q_MESSAGE, text);
    s->sub1 = text;
    return 0;
}

TEST_F(AppHooks, TheErrorHookReadsTheWholeRecord)
{
    ErrorSeen s;
    QappHookFunction(Q_ERROR_CURRENT, CaptureError, &s);
    QbufAllocColor(host, 2, 10, 10, 8, Q_IMAGE, nullptr);
    EXPECT_EQ(s.code, QERR_BUFFER_BAND);
    EXPECT_EQ(s.function, 434);
    EXPECT_EQ(s.name, "QbufAllocColor");
    EXPECT_EQ(s.message, "Invalid band.");
    EXPECT_EQ(s.subs, 1);
    EXPECT_EQ(s.sub1, "A buffer has 1 or 3 bands, not 2.");
}

TEST_F(QorTest, ErrorsAreKeptPerThreadAndClearedBySuccess)
{
    // Starts at -1 so that a thread that stored nothing is not taken for one that read 0.
    std::atomic<int32_t> other{-1};
    std::atomic<bool> failed{false}, checked{false};
    std::thread t([&] {
        QsysInquire(host, Q_NUMBER, nullptr);  // succeeds on this thread
        // Holds the reading back until the main thread has failed; an earlier 0 would not prove
        // that the records are separate.
        while (!failed)
            std::this_thread::yield();
        other = QappGetError(Q_THREAD_CURRENT + Q_CURRENT, nullptr);
        checked = true;
    });
    QbufFree(999);
    failed = true;
    t.join();
    EXPECT_EQ(other, 0) << "the other thread's last call succeeded";
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
    EXPECT_EQ(QappGetError(Q_CURRENT_FCT, nullptr), 445);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_FCT), "QbufFree");
    QsysInquire(host, Q_NUMBER, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    EXPECT_EQ(qortest::ErrorText(), "");
}

TEST_F(QorTest, ErrorTextsAreCutToTheirSizes)
{
    QfuncErrorReport(0, 1234, std::string(300, 'm').c_str(), std::string(200, 's').c_str(), nullptr, nullptr);
    // Eight bytes longer than the library may fill and preset to x, so a write past the limit
    // shows at index Q_ERROR_MESSAGE_SIZE.
    char text[Q_ERROR_MESSAGE_SIZE + 8];
    std::fill(std::begin(text), std::end(text), 'x');
    EXPECT_EQ(QappGetError(Q_CURRENT + Q_MESSAGE, text), 1234);
    EXPECT_EQ(std::string(text), std::string(Q_ERROR_MESSAGE_SIZE - 1, 'm'));
    EXPECT_EQ(text[Q_ERROR_MESSAGE_SIZE], 'x') << "nothing written past the size";
    // One sub-text was given and two were null, and null ones are not counted.
    EXPECT_EQ(QappGetError(Q_CURRENT_SUB_NB, nullptr), 1);
    QfuncErrorReport(0, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0) << "code 0 reports nothing and leaves no error";
}

TEST_F(QorTest, UnsupportedEntriesFailCleanly)
{
    // The ids are made up, yet the answer is that the function is not supported, not that an id is
    // invalid.
    QdigLut(1, 2);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_NOT_SUPPORTED);
    EXPECT_EQ(qortest::ErrorText(Q_CURRENT_SUB_1), "Function QdigLut is not supported.");
    QdispZoom(1, 2, 3);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_NOT_SUPPORTED);
}

TEST_F(QorTest, InquiresTheKindOfAnObject)
{
    QID image = QbufAllocColor(host, 1, 4, 4, 8, Q_IMAGE, nullptr);
    QID lut = QbufAlloc1d(host, 256, 8, Q_LUT, nullptr);
    // Inquiry code and object id travel in one argument as a sum.
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + image, nullptr), Q_IMAGE);
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + lut, nullptr), Q_LUT);
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + host, nullptr), Q_SYSTEM);
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + app, nullptr), Q_APPLICATION);
    // An id without an object answers 0 and raises no error, so this inquiry can test whether an
    // object still exists.
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + 0x0FFFFFFF, nullptr), 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    QappInquire(12, nullptr);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_INQUIRE_TYPE);
}

TEST(QorApplication, CountsItsUsersAndFreesEverythingWithTheLast)
{
    QID a = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
    QID b = QappAlloc(Q_DEFAULT, nullptr);
    ASSERT_NE(a, 0u);
    // The second allocation returns the same id and adds a user, so it takes two QappFree calls to
    // let the application go.
    EXPECT_EQ(a, b);
    QID sys = QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr);
    QappFree(a);
    EXPECT_EQ(QsysInquire(sys, Q_SYSTEM_TYPE, nullptr), Q_SYSTEM_HOST_TYPE) << "one user is left";
    QappFree(b);
    QappControl(Q_ERROR, Q_PRINT_DISABLE);
    // The system was not freed by itself; it went with the application.
    EXPECT_EQ(QsysInquire(sys, Q_SYSTEM_TYPE, nullptr), 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
    EXPECT_EQ(QsysAlloc(nullptr, 0, Q_DEFAULT, nullptr), 0u);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_NO_APPLICATION);
    QappFree(a);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
}

TEST_F(QorTest, FunctionContextsStartAndFree)
{
    QID f = QfuncAlloc("Knobset1394", 0, 0, 0, 0, 0, Q_DEFAULT, nullptr);
    ASSERT_NE(f, 0u);
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + f, nullptr), Q_FUNCTION);
    EXPECT_EQ(QfuncStart(f), 1);
    QfuncFree(f);
    EXPECT_EQ(QfuncStart(f), 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_ID);
}

TEST_F(QorTest, BuiltInFontsAreDistinctAndSelectable)
{
    const int32_t fonts[] = {QgraFontSmall(), QgraFontMedium(), QgraFontLarge()};
    EXPECT_NE(fonts[0], fonts[1]);
    EXPECT_NE(fonts[1], fonts[2]);
    QID g = QgraAlloc(host, nullptr);
    for (int32_t font : fonts) {
        QgraFont(g, font);
        // Checked after each selection, because the next successful call would clear an earlier
        // error.
        EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), 0);
    }
    QgraFont(g, 0);
    EXPECT_EQ(QappGetError(Q_CURRENT, nullptr), QERR_INVALID_PARAMETER);
}

}  // namespace
