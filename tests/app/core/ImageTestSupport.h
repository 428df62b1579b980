/*
 * Wires a whole application run in which user-facing actions are answered by fields the test sets
 * beforehand and noted in fields it reads afterwards. ImageAppRun builds the application from
 * maker callbacks, and the template it captures creates or opens the documents. Each frame asked
 * of ImageFrames starts with one view, and what a document tells its views goes into the journal
 * in ImageAppUi, so the order across views and frames can be checked. Batch documents write to a
 * separate journal in ImageAppRun.
 */
#pragma once
// The image documents' tests: one application over a program folder with a
// HAL board (simulated, memory DCFs), the image template over recording
// windows (dialog answers, context menu, a clipboard that holds one
// bitmap), frames whose views record what the document tells them, and an
// interpreter that records its macros and active-image reports.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "app/core/ImageDoc.h"
#include "app/core/ImageDocTemplate.h"

namespace apptest {

class RecordingImageUi : public IImageDocumentUi {
public:
    bool RunChildAreaDialog(CImageDoc&, int32_t& x, int32_t& y, int32_t& width, int32_t& height) override
    {
        // Keeps the area offered as edges, not as a size: x 10, y 20, width 30, height 40 become
        // {10, 20, 40, 60}. It is stored before the answer is looked at, so a cancelled dialog
        // records it too. On Cancel the four references stay as the caller passed them.
        shownArea = {x, y, x + width, y + height};
        if (!dialogAnswer) return false;
        x = dialogAnswer->left;
        y = dialogAnswer->top;
        width = dialogAnswer->Width();
        height = dialogAnswer->Height();
        return true;
    }
    void TrackContextMenu(CImageDoc&, int x, int y) override { menus.push_back({x, y}); }
    bool ClipboardHasDib() override { return hasDib; }
    bool GetClipboardDib(std::vector<uint8_t>& dib) override
    {
        // The flag decides, not the bytes: a test that fills clipboard by hand must also set
        // hasDib. Without it dib is left untouched.
        if (!hasDib) return false;
        dib = clipboard;
        return true;
    }
    bool SetClipboardDib(const std::vector<uint8_t>& dib) override
    {
        clipboard = dib;
        hasDib = true;
        return true;
    }

    std::optional<ImageRect> dialogAnswer;  // none: Cancel
    ImageRect shownArea;
    std::vector<std::pair<int, int>> menus;
    std::vector<uint8_t> clipboard;
    bool hasDib = false;
};

// The file dialog: answers the next path given (none: Cancel) and keeps
// the titles it was opened with.
class ScriptedFilePrompt : public IFilePrompt {
public:
    bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) override
    {
        // The title is kept before the answer is chosen, so cancelled prompts count as well. The
        // path in next is not used up: later prompts get the same answer until the test changes
        // it.
        titles.push_back(request.title);
        if (next.empty()) return false;
        answer.fileName = next;
        return true;
    }
    std::string next;
    std::vector<std::string> titles;
};

class ImageInterpreter : public RecordingInterpreter {
public:
    void ReportActiveImage(uint32_t kindId, const std::string& macroName, const std::string& shownName) override
    {
        reports.push_back(std::to_string(kindId) + " " + macroName + " " + shownName);
    }
    std::vector<std::string> reports;
};

// A view of an image document: records what the document tells it.
class RecordingImageView : public CView, public IImageDocView {
public:
    // Only the pointer to kind is kept, so the text must outlive the view; a string literal does.
    RecordingImageView(Journal& journal, const char* kind) : m_journal(journal), m_kind(kind) {}
    const char* GetViewKind() const override { return m_kind; }
    // Updates are only counted, not journalled, so they don't appear among the entries tests
    // compare.
    void OnUpdate(CView*, intptr_t, CUpdateHint*) override { ++updates; }
    void SetGrabbing(bool grabbing) override { m_journal.push_back(std::string(m_kind) + (grabbing ? " grabbing" : " idle")); }
    void SetLiveRefresh(bool on) override { m_journal.push_back(std::string(m_kind) + (on ? " live" : " not live")); }
    void ReleaseDisplay() override { m_journal.push_back(std::string(m_kind) + " released"); }
    // Goes through std::string to compare the characters; comparing the two pointers would depend
    // on where the literals are stored.
    bool IsPixelTextView() const override { return std::string(m_kind) == "CImageTextView"; }
    int updates = 0;

private:
    Journal& m_journal;
    const char* m_kind;
};

// A frame of an image document with its views (first "CImageDispView",
// more added by the test); the frames' maker knows the active one.
class ImageFrames;
class ImageFrame : public IDocFrame {
public:
    ImageFrame(ImageFrames& owner, Journal& journal, CDocument& document) : m_owner(owner), m_journal(journal), m_document(document)
    {
        // Safe to call here because the journal and document references, and the empty views list,
        // are initialised before the constructor body runs.
        AddView("CImageDispView");
    }
    // The returned pointer stays valid while the list grows, since the list holds owning pointers
    // and the views themselves don't move. The view gets its parent frame before the document
    // learns of it. A view added after InitialUpdateFrame gets no OnInitialUpdate from this frame.
    RecordingImageView* AddView(const char* kind)
    {
        views.push_back(std::make_unique<RecordingImageView>(m_journal, kind));
        views.back()->SetParentFrame(this);
        m_document.AddView(*views.back());
        return views.back().get();
    }
    // The first view counts as active, however many are added later.
    CView* GetActiveView() const override { return views.empty() ? nullptr : views.front().get(); }
    void InitialUpdateFrame(CDocument&, bool) override
    {
        for (auto& view : views) view->OnInitialUpdate();
    }
    void ActivateFrame() override {}
    void DestroyFrame() override;
    void OnUpdateFrameTitle() override {}
    bool ReplaceActiveView(const char*) override { return false; }

    std::vector<std::unique_ptr<RecordingImageView>> views;

private:
    ImageFrames& m_owner;
    Journal& m_journal;
    CDocument& m_document;
};

class ImageFrames : public IDocFrameFactory {
public:
    explicit ImageFrames(Journal& journal) : m_journal(journal) {}
    IDocFrame* CreateNewFrame(CDocTemplate&, CDocument& document) override
    {
        frames.push_back(std::make_unique<ImageFrame>(*this, m_journal, document));
        return frames.back().get();
    }
    IDocFrame* GetActiveFrame() const override { return active; }
    // Deletes the frame, so the caller must not touch it afterwards. A pointer that isn't in the
    // list deletes nothing.
    void Destroy(ImageFrame* frame)
    {
        if (active == frame) active = nullptr;
        auto found = std::find_if(frames.begin(), frames.end(), [frame](auto& owned) { return owned.get() == frame; });
        if (found == frames.end()) return;
        // Ownership leaves the list before the entry is erased, so the frame and its views are
        // destroyed only when this function ends, with the list already free of it.
        std::unique_ptr<ImageFrame> owned = std::move(*found);
        frames.erase(found);
    }
    // Matches through the active view's document. If a document has several frames, the one
    // created first is returned; null if there is none.
    ImageFrame* FrameOf(const CDocument& document) const
    {
        for (auto& frame : frames) {
            if (frame->GetActiveView() && frame->GetActiveView()->GetDocument() == &document) return frame.get();
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<ImageFrame>> frames;
    // Set by the test: creating a frame doesn't make it active, but destroying the active one
    // clears this.
    IDocFrame* active = nullptr;

private:
    Journal& m_journal;
};

// Defined here because it needs the complete ImageFrames. The frame is gone once the call returns.
inline void ImageFrame::DestroyFrame() { m_owner.Destroy(this); }

class ImageAppUi : public RecordingAppUi {
public:
    // The journal is declared before frames, so it already exists when frames binds to it; keep
    // that order.
    ImageAppUi() : frames(journal) { prompt = &filePrompt; }
    IDocFrameFactory* Frames() override { return withFrames ? &frames : nullptr; }
    bool CreateMainFrame(CQuillonApp& app) override
    {
        // The manager takes ownership; the raw pointers kept here only observe and must not be
        // used once it has released the interpreter.
        app.GetSystemManager()->SetInterpreter(std::unique_ptr<IInterpreterHost>(imageInterpreter = new ImageInterpreter));
        interpreter = imageInterpreter;
        return true;
    }
    Journal journal;
    ImageFrames frames;
    ScriptedFilePrompt filePrompt;
    bool withFrames = true;
    ImageInterpreter* imageInterpreter = nullptr;
};

// The application over a program folder with a HAL board of mode 2 (device
// 0 allocated at start) and the host and VGA systems; its image template
// has the recording windows above.
struct ImageAppRun {
    // Folder, command line and withFrames must be set before InitInstance, which starts the
    // application on them.
    explicit ImageAppRun(bool withFrames = true)
    {
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=2"});
        quillon::SetProgramFileOverride(folder.Path() / "Ovalis");
        ResetCommandLineForTests();
        SetCommandLineArguments({});
        ui.withFrames = withFrames;
        CQuillonApp::Parts parts;
        // The callbacks capture this and the application by address, so both must stay in place
        // while templates and documents can still be made.
        parts.makeDcfTemplate = [this](CQuillonApp& application, uint32_t resourceId) {
            return std::make_unique<TestDcfTemplate>(resourceId, [this, &application](CDocTemplate&) {
                return std::make_unique<BatchTestDocument>(*application.GetSystemManager(), journal, script);
            });
        };
        parts.makeImageTemplate = [this](CQuillonApp& application) {
            auto made = MakeImageTemplate(application, &imageUi);
            // Keeps a plain pointer while the application gets the ownership. It is null until
            // this maker has run, and NewImage and Open need it.
            imageTemplate = static_cast<CDynViewDocTemplateImage*>(made.get());
            return made;
        };
        parts.managerOptions.engineLoader = loader;
        parts.managerOptions.programDir = folder.Path();
        parts.openProfileFile = false;
        app = std::make_unique<CQuillonApp>(ui, std::move(parts));
        started = app->InitInstance();
    }
    ~ImageAppRun()
    {
        // Shutdown comes first, while the windows, journals and loader that the application refers
        // to still exist. It also runs when started is false.
        app->Shutdown();
        app.reset();
        ResetCommandLineForTests();
    }

    CSystemManager& Manager() const { return *app->GetSystemManager(); }
    CSystem* Active() const { return Manager().GetActiveSystem(); }
    CImageDoc* NewImage() { return dynamic_cast<CImageDoc*>(imageTemplate->NewDocumentFile(true)); }
    // A new image of that format (the manager's default for new images).
    CImageDoc* NewImage(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits)
    {
        ImageFormat format;
        format.sizeX = sizeX;
        format.sizeY = sizeY;
        format.bands = bands;
        format.bits = bits;
        Manager().SetDefaultImageFormat(format);
        return NewImage();
    }
    // Null when the template returns no document or one of another class.
    CImageDoc* Open(const std::string& path) { return dynamic_cast<CImageDoc*>(imageTemplate->OpenDocumentFile(path, true)); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : ui.systemUi.Boxes()) texts.push_back(box.text);
        return texts;
    }
    // Tests call this to process pending queue work at a moment of their choosing.
    void ServeGui() { ui.systemUi.Queue().ProcessPending(); }

    ProgramFolder folder;
    ImageAppUi ui;
    RecordingImageUi imageUi;
    Journal journal;
    BatchScript script;
    std::shared_ptr<FakeEngineLoader> loader = std::make_shared<FakeEngineLoader>();
    CDynViewDocTemplateImage* imageTemplate = nullptr;
    std::unique_ptr<CQuillonApp> app;
    bool started = false;
};

}  // namespace apptest
