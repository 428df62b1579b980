#pragma once
// CBaseDoc: the base of the program's documents (DCF and image). It ties a
// document to the system it lives on, passes the commands it does not
// handle to that system, and keeps a grab suffix and a modified mark in its
// title: "cam.dcf (Grabbing) *". The name, the suffix and the mark are kept
// apart, so a file named "cam (old).dcf" or "draft*" keeps its name whole.
// It also has the program's save prompt and save road.

#include <cstdint>
#include <string>

#include "app/core/Document.h"
#include "app/core/SystemDocument.h"

class CSystem;
class CSystemManager;
struct NewDocumentChoice;

class CBaseDoc : public CDocument, public ISystemDocument {
public:
    // The document lives on the manager's active system (none: no system).
    explicit CBaseDoc(CSystemManager& manager);
    // Leaves its system when it has not closed before.
    ~CBaseDoc() override;

    CSystemManager& GetSystemManager() const { return m_manager; }
    // The active system when the document was made.
    CSystem* GetCreationSystem() const { return m_creationSystem; }
    CSystem* GetAttachedSystem() const override { return m_attachedSystem; }
    void SetAttachedSystem(CSystem* system) override { m_attachedSystem = system; }

    // The title without grab suffix and modified mark.
    std::string GetPlainTitle() const override { return m_plainTitle; }
    std::string GetPathName() const override { return CDocument::GetPathName(); }
    // The name the title shows; the suffix and the mark stay.
    void SetTitle(const std::string& title) override;
    // The suffix that names a running or paused grab; empty: none.
    void SetTitleSuffix(const std::string& suffix) override;
    const std::string& GetTitleSuffix() const { return m_titleSuffix; }

    void SetModifiedFlag(bool modified = true) override;

    // Each attaches the document to its system (which may move it to
    // another system of its board, or leave it without one).
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    // Leaves the system, then closes.
    void OnCloseDocument() override;
    void CloseDocument() override { OnCloseDocument(); }

    // "Save changes to ..." with Yes, No and Cancel; false for Cancel.
    bool SaveModified() override;
    bool DoSave(const std::string& path, bool replace) override { return SaveWithPrompt(path, replace); }
    // Saves under path; without one under the document's path, or under a
    // name asked for (the plain title up to a blank or one of "#%;/\" and
    // the type's extension proposed). A failed save removes nothing: the
    // file keeps what it held. replace: the document takes the new name.
    virtual bool SaveWithPrompt(const std::string& path, bool replace);

    // The system's grab on this document is halted, or its pending grab dropped.
    virtual void ReleaseGrab();
    // Any system may hold the base document.
    OwnerSystem GetOwnerSystem() const override { return OwnerSystem(); }
    // Whether the view-switch commands are enabled.
    virtual bool CanSwitchView() const { return false; }

    void MoveToFrontOfSystem();
    // The New page's result for this document; false when there is none.
    bool GetNewDocumentChoice(NewDocumentChoice& choice) const;
    // The document lives on a virtual device without a library system.
    bool IsSystemUnallocated() const;
    // The document is its system's current or pending grab document.
    bool IsGrabDocumentOfItsSystem() const;
    // What a child frame's status-bar pane shows: "On " and the long label
    // of the attached system, or, for an image moved to a compensation
    // system when "Compensated Image On Virtual Device" is set, of the
    // virtual system of the board it was made on; "On " without a system.
    std::string GetSystemPaneText() const;

    // The framework's road (document, template), then the system's.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    void AttachToSystem();
    void DetachFromSystem();
    void ShowTitle();

    CSystemManager& m_manager;
    CSystem* m_creationSystem;
    CSystem* m_attachedSystem;
    std::string m_plainTitle;
    std::string m_titleSuffix;
};
