/*
 * Keeps a document tied to its system while it is created, opened, saved and closed, and builds
 * the shown title anew from name, suffix and modified flag. The new, open and save handlers attach
 * the document, and closing or destruction detaches it. They handle no file contents themselves. A
 * save request passes through SaveWithPrompt, which settles the name and then calls the virtual
 * OnSaveDocument. Grab, pane and command calls go by m_attachedSystem and cope with its being
 * null.
 */
#include "app/core/BaseDoc.h"

#include "app/AppStrings.h"
#include "app/core/DocManager.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "app/core/UIDriver.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kSuffixOpenId = 1441;   // " ("
constexpr uint32_t kSuffixCloseId = 1442;  // ")"
constexpr uint32_t kSaveChangesId = 1408;
constexpr uint32_t kSaveChangesHelpId = 61699;
constexpr uint32_t kOnId = 1402;
constexpr const char* kModifiedMark = " *";

// "Save changes to %1" with the name.
std::string InsertName(const std::string& text, const std::string& name)
{
    // Only the first "%1" is replaced, and the name is not searched again, so a "%1" inside a file
    // name stays. In "Save changes to %1?" the mark is at 16 and the rest is taken from 18.
    const size_t at = text.find("%1");
    return at == std::string::npos ? text : text.substr(0, at) + name + text.substr(at + 2);
}

// The name proposed for an untitled document: its title up to the first
// of " #%;/\", and the type's first extension.
std::string ProposedName(const std::string& title, const CDocTemplate* docTemplate)
{
    // "Image #2" is cut at the blank to "Image"; with the extensions ".qim;*.tif" the proposal is
    // "Image.qim". A title without any of these characters is kept whole.
    std::string name = title.substr(0, title.find_first_of(" #%;/\\"));
    if (!docTemplate) return name;
    const std::string extensions = docTemplate->GetDocString(DocStringIndex::FilterExt);
    return name + extensions.substr(0, extensions.find_first_of("; "));
}

}  // namespace

// The document points to the active system from here on, but AttachDocument is not called before
// AttachToSystem runs.
CBaseDoc::CBaseDoc(CSystemManager& manager)
    : m_manager(manager), m_creationSystem(manager.GetActiveSystem()), m_attachedSystem(m_creationSystem)
{
}

CBaseDoc::~CBaseDoc() { DetachFromSystem(); }

void CBaseDoc::SetTitle(const std::string& title)
{
    m_plainTitle = title;
    ShowTitle();
}

void CBaseDoc::SetTitleSuffix(const std::string& suffix)
{
    m_titleSuffix = suffix;
    ShowTitle();
}

// An unchanged flag leaves the title alone. The base must store the flag before ShowTitle, which
// reads it back through IsModified.
void CBaseDoc::SetModifiedFlag(bool modified)
{
    if (modified == IsModified()) return;
    CDocument::SetModifiedFlag(modified);
    ShowTitle();
}

void CBaseDoc::ShowTitle()
{
    std::string title = m_plainTitle;
    if (!m_titleSuffix.empty()) title += AppString(kSuffixOpenId) + m_titleSuffix + AppString(kSuffixCloseId);
    if (IsModified()) title += kModifiedMark;
    // The qualified call is needed: the override SetTitle would store the decorated text as the
    // plain title and call ShowTitle again without end.
    CDocument::SetTitle(title);
}

void CBaseDoc::AttachToSystem()
{
    // A document that has lost its system falls back to the one active now, which need not be its
    // creation system. The pointer is not stored here; SetAttachedSystem is there for that.
    CSystem* system = m_attachedSystem ? m_attachedSystem : m_manager.GetActiveSystem();
    if (system) system->AttachDocument(*this);
}

void CBaseDoc::DetachFromSystem()
{
    if (!m_attachedSystem) return;
    m_attachedSystem->DetachDocument(*this);
    // Clearing the pointer makes a second call do nothing, so the destructor can follow
    // OnCloseDocument.
    m_attachedSystem = nullptr;
}

bool CBaseDoc::OnNewDocument()
{
    AttachToSystem();
    return CDocument::OnNewDocument();
}

// Nothing is read from path here; this step only attaches the document.
bool CBaseDoc::OnOpenDocument(const std::string& path)
{
    AttachToSystem();
    return true;
}

bool CBaseDoc::OnSaveDocument(const std::string& path)
{
    SetModifiedFlag(false);
    // Attaching comes before the move to the front, because it may change the system whose list is
    // meant.
    AttachToSystem();
    MoveToFrontOfSystem();
    return true;
}

void CBaseDoc::OnCloseDocument()
{
    // The system is left while the document is still whole; the base close comes last and no
    // member is used after it.
    DetachFromSystem();
    CDocument::OnCloseDocument();
}

// True means the caller may go on: nothing to save, No, or a finished save. No leaves the modified
// flag set. A failed save or a cancelled file prompt gives false, just as Cancel does.
bool CBaseDoc::SaveModified()
{
    if (!IsModified()) return true;
    const std::string name = GetPathName().empty() ? m_plainTitle : GetPathName();
    const int32_t answer = m_manager.Ui().MessageBox(InsertName(AppString(kSaveChangesId), name), {},
                                                     BoxButtons::YesNoCancel, BoxIcon::Question, IDYES,
                                                     kSaveChangesHelpId);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) return true;
    return DoSave(GetPathName(), true);
}

bool CBaseDoc::SaveWithPrompt(const std::string& path, bool replace)
{
    // An empty path always leads to the prompt; the document's own path is then only the proposal.
    // An untitled document gets a proposed name when replace is set, and an empty one for a copy.
    std::string name = path;
    if (name.empty()) {
        name = GetPathName();
        if (name.empty() && replace) name = ProposedName(m_plainTitle, GetDocTemplate());
        CDocManager* manager = GetDocManager();
        if (!manager || !manager->DoPromptFileName(name, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                                   OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false, GetDocTemplate()))
            return false;
    }
    ISystemUi& ui = m_manager.Ui();
    ui.SetWaitCursor(true);
    const bool saved = OnSaveDocument(name);
    // The document takes the name only after a successful save, so a failure or a copy leaves its
    // path as it was.
    if (saved && replace) SetPathName(name);
    ui.SetWaitCursor(false);
    return saved;
}

void CBaseDoc::ReleaseGrab()
{
    if (!m_attachedSystem) return;
    // With false only the running grab counts, with true a pending one as well. Asking in this
    // order means that the second branch is reached for a pending grab alone.
    if (m_attachedSystem->IsGrabDocument(this, false)) {
        m_attachedSystem->HaltGrab();
    } else if (m_attachedSystem->IsGrabDocument(this, true)) {
        m_attachedSystem->DropPendingGrab(this);
    }
}

void CBaseDoc::MoveToFrontOfSystem()
{
    if (m_attachedSystem) m_attachedSystem->MoveDocumentToFront(*this);
}

bool CBaseDoc::GetNewDocumentChoice(NewDocumentChoice& choice) const
{
    // The cast gives null for a missing template as well as for one of another kind, and choice is
    // then left untouched.
    auto* docTemplate = dynamic_cast<CDynViewDocTemplate*>(GetDocTemplate());
    return docTemplate && docTemplate->GetNewDocumentChoice(choice);
}

bool CBaseDoc::IsSystemUnallocated() const
{
    return m_attachedSystem && m_attachedSystem->IsVirtual() && !m_attachedSystem->IsAllocated();
}

bool CBaseDoc::IsGrabDocumentOfItsSystem() const
{
    return m_attachedSystem && m_attachedSystem->IsGrabDocument(this, true);
}

std::string CBaseDoc::GetSystemPaneText() const
{
    const CSystem* shown = m_attachedSystem;
    // The test for a creation system also protects the call through it below. If the board has no
    // virtual system, shown becomes null and the label stays empty.
    const bool moved = m_creationSystem && m_creationSystem != m_attachedSystem;
    if (moved && m_manager.GetSetting(Setting::CompensatedImageOnVirtualDevice) != 0)
        shown = m_creationSystem->GetDriver()->GetVirtualSystem();
    return AppString(kOnId) + " " + (shown ? shown->GetLabel(true) : std::string());
}

bool CBaseDoc::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The document's own road comes first, so its handlers win over the system's for the same id.
    // Update requests and handler searches take the same way.
    if (CDocument::OnCmdMsg(id, code, ui, info)) return true;
    return m_attachedSystem && m_attachedSystem->OnCmdMsg(id, code, ui, info);
}
