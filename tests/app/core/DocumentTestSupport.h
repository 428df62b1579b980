/*
 * Builds a small, observable application around the document framework. MakeTestTemplate yields a
 * template of scripted documents, and a TestFrames factory gives a document a frame with one view
 * of kind "first". The factory owns the frames and a frame owns its views, while the document
 * merely has the views registered with it, so destroying a frame takes its views and can close the
 * document. The journal is passed by reference throughout and has to outlive them all.
 */
#pragma once
// Documents, views and frames of the document framework's tests: each
// records what happens to it in one journal.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DocTemplate.h"
#include "app/core/Document.h"

namespace apptest {

using Journal = std::vector<std::string>;

inline std::string ReadText(const std::filesystem::path& file)
{
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How the next test documents behave.
struct DocumentScript {
    bool newResult = true;
    bool openResult = true;
    bool saveModifiedResult = true;
};

// Hooks write their entry before they call the base class, so whatever the base class sets off,
// such as a frame being destroyed, comes later in the journal.
class TestDocument : public CDocument {
public:
    TestDocument(Journal& journal, const DocumentScript& script) : m_journal(journal), m_script(script) {}

    bool OnNewDocument() override
    {
        m_journal.push_back("new " + GetTitle());
        // A scripted failure skips the base class altogether.
        return m_script.newResult && CDocument::OnNewDocument();
    }
    bool OnOpenDocument(const std::string& path) override
    {
        m_journal.push_back("open " + path);
        return m_script.openResult && CDocument::OnOpenDocument(path);
    }
    void OnCloseDocument() override
    {
        m_journal.push_back("close " + GetTitle());
        CDocument::OnCloseDocument();
    }
    bool SaveModified() override
    {
        m_journal.push_back("prompt " + GetTitle());
        // Only answers: nothing is saved and the modified flag stays as it was, so a later round
        // asks again.
        return m_script.saveModifiedResult;
    }
    bool DoSave(const std::string& path, bool replace) override
    {
        m_journal.push_back("save " + path);
        return true;
    }

private:
    Journal& m_journal;
    // A copy, taken when the document is made. Changing the shared script later affects new
    // documents, not this one.
    DocumentScript m_script;
};

class TestView : public CView {
public:
    TestView(Journal& journal, const char* kind) : m_journal(journal), m_kind(kind) {}
    ~TestView() override { m_journal.push_back(std::string("view gone ") + m_kind); }
    const char* GetViewKind() const override { return m_kind; }
    void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) override
    {
        m_journal.push_back(std::string("update ") + m_kind + " " + std::to_string(hint));
    }
    void OnEndSession() override { m_journal.push_back(std::string("end session ") + m_kind); }

private:
    Journal& m_journal;
    // Just the pointer is kept, so the text has to outlive the view; string literals do.
    const char* m_kind;
};

// Declared early because TestFrame refers to its factory. DestroyFrame is defined below
// TestFrames, where Destroy is known.
class TestFrames;

// A frame owns its views and is owned by its factory until destroyed.
class TestFrame : public IDocFrame {
public:
    TestFrame(TestFrames& owner, Journal& journal, CDocument& document, const char* kind)
        : m_owner(owner), m_journal(journal), m_document(document)
    {
        AddView(kind);
    }
    // Clearing here destroys the views while the frame is still whole. Left to the member
    // destructors they would go after titles, which OnUpdateFrameTitle writes to.
    ~TestFrame() { views.clear(); }

    CView* AddView(const char* kind)
    {
        views.push_back(std::make_unique<TestView>(m_journal, kind));
        views.back()->SetParentFrame(this);
        m_document.AddView(*views.back());
        return views.back().get();
    }
    // The view added last counts as active, so after AddView("second") it is the second one.
    CView* GetActiveView() const override { return views.empty() ? nullptr : views.back().get(); }
    void InitialUpdateFrame(CDocument& document, bool visible) override
    {
        m_journal.push_back(std::string("initial update ") + (visible ? "visible" : "hidden"));
        for (auto& view : views) view->OnInitialUpdate();
    }
    void ActivateFrame() override { m_journal.push_back("activate " + m_document.GetTitle()); }
    void DestroyFrame() override;
    void OnUpdateFrameTitle() override { titles.push_back(m_document.GetTitle()); }
    bool ReplaceActiveView(const char* kind) override
    {
        // The old view goes first, which can leave the document briefly without a view; the caller
        // has to keep the document alive through that.
        views.pop_back();
        AddView(kind);
        return true;
    }

    std::vector<std::unique_ptr<TestView>> views;
    std::vector<std::string> titles;

private:
    TestFrames& m_owner;
    Journal& m_journal;
    CDocument& m_document;
};

class TestFrames : public IDocFrameFactory {
public:
    explicit TestFrames(Journal& journal) : m_journal(journal) {}

    IDocFrame* CreateNewFrame(CDocTemplate& docTemplate, CDocument& document) override
    {
        m_journal.push_back("frame");
        // The entry is written before this check, so a refused frame still shows up as "frame".
        if (fail) return nullptr;
        frames.push_back(std::make_unique<TestFrame>(*this, m_journal, document, "first"));
        return frames.back().get();
    }
    IDocFrame* GetActiveFrame() const override { return frames.empty() ? nullptr : frames.back().get(); }

    void Destroy(TestFrame* frame)
    {
        m_journal.push_back("frame gone");
        auto found = std::find_if(frames.begin(), frames.end(), [frame](auto& owned) { return owned.get() == frame; });
        if (found == frames.end()) return;
        // Takes the frame out of the list before it dies. Its destructor can close the document,
        // and code run from there then finds no half-destroyed frame in the list. The frame is
        // deleted on return, so a caller must not touch it after DestroyFrame.
        std::unique_ptr<TestFrame> owned = std::move(*found);
        frames.erase(found);
    }

    bool fail = false;
    std::vector<std::unique_ptr<TestFrame>> frames;

private:
    Journal& m_journal;
};

inline void TestFrame::DestroyFrame() { m_owner.Destroy(this); }

// A template of test documents.
inline std::unique_ptr<CDocTemplate> MakeTestTemplate(Journal& journal, DocumentScript& script,
                                                      const std::string& docStrings)
{
    // Both are captured by reference and must outlive the template. The script is read when a
    // document is made, so a test can change it between documents.
    return std::make_unique<CDocTemplate>(1, docStrings, [&journal, &script](CDocTemplate&) {
        return std::make_unique<TestDocument>(journal, script);
    });
}

}  // namespace apptest
