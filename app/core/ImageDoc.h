#pragma once
// CImageDoc: the document of one image buffer of the imaging library. It
// makes a new blank image, or opens, reloads, imports and saves image files
// through the library; it keeps a child area (a child buffer that grabs and
// interpreter commands may work on), copies, cuts and pastes the active
// buffer as a device-independent bitmap, keeps one undo step in a buffer of
// the host system, counts the frames of a running grab for its frame rate,
// and publishes its buffers as interpreter macros.
//
// It lives on the system whose library system holds its buffer. Its views
// (the window code's) implement IImageDocView; its dialogs, context menu and
// the clipboard come through IImageDocumentUi (none: no windows).
//
// Threads: the document is the GUI thread's. The library's buffer hook runs
// on whatever thread wrote the buffer and only posts to the GUI thread; the
// undo copy is made on the thread that makes the writing library call,
// under the lock of the document's CImageBufferRegistry.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/BaseDoc.h"
#include "app/core/SystemDocument.h"

class CImageBufferRegistry;
class CImageDoc;
struct ImageFormat;

// Commands of the image document.
inline constexpr uint32_t ID_IMAGE_CHILD_AREA = 32781;
inline constexpr uint32_t ID_IMAGE_IMPORT = 32784;
inline constexpr uint32_t ID_IMAGE_RELOAD = 32785;
inline constexpr uint32_t ID_IMAGE_PREFERENCES = 32812;
inline constexpr uint32_t ID_EDIT_COPY = 57634;
inline constexpr uint32_t ID_EDIT_CUT = 57635;
inline constexpr uint32_t ID_EDIT_PASTE = 57637;
inline constexpr uint32_t ID_EDIT_UNDO = 57643;

// The Images page of the Preferences sheet.
inline constexpr uint32_t PREFERENCES_IMAGES_PAGE = 4;

// What the image document refuses while its system is not responding.
enum class ImageVerb { Create, Open, Close, Save, Reload, Import, ChildArea, Copy, Paste, Print };

// A rectangle of image pixels: left and top included, right and bottom not.
struct ImageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const ImageRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// A view of an image document, as the document tells it about grabs and
// the end of its display.
class IImageDocView {
public:
    virtual void SetGrabbing(bool grabbing) = 0;
    // The buffer is marked modified every 100 ms while on, so that every
    // display of it follows a grab that runs no buffer hooks.
    virtual void SetLiveRefresh(bool on) = 0;
    // The view gives back its library display.
    virtual void ReleaseDisplay() = 0;
    // The view lists the pixels as text (it redraws with every frame).
    virtual bool IsPixelTextView() const = 0;

protected:
    ~IImageDocView() = default;
};

// The windows of the image documents.
class IImageDocumentUi {
public:
    virtual ~IImageDocumentUi() = default;
    // The Image Child Area dialog with the child area as origin and size;
    // true for OK, the area then holds the choice.
    virtual bool RunChildAreaDialog(CImageDoc& document, int32_t& x, int32_t& y, int32_t& width, int32_t& height) = 0;
    // The "&Image" menu as a context menu at the screen point.
    virtual void TrackContextMenu(CImageDoc& document, int x, int y) = 0;
    // The clipboard's device-independent bitmap: a BITMAPINFOHEADER, its
    // colour table and the pixels, as one block.
    virtual bool ClipboardHasDib() = 0;
    // False when the clipboard is busy or holds no bitmap.
    virtual bool GetClipboardDib(std::vector<uint8_t>& dib) = 0;
    virtual bool SetClipboardDib(const std::vector<uint8_t>& dib) = 0;
};

// What an image document is made with.
struct ImageDocumentContext {
    CSystemManager* manager = nullptr;
    IImageDocumentUi* ui = nullptr;               // none: no dialogs, menu or clipboard
    CImageBufferRegistry* registry = nullptr;     // the template's: undo copies find the document by buffer
    std::function<void(uint32_t pages)> showPreferences;
    // The Import dialog: the file chosen, empty when cancelled.
    std::function<std::string()> promptForImport;
    // Milliseconds of a steady clock (the frame rate's); the process's own
    // when not given.
    std::function<uint32_t()> tickCount;
};

class CImageDoc : public CBaseDoc, public IGrabImage {
public:
    explicit CImageDoc(const ImageDocumentContext& context);
    ~CImageDoc() override;

    // The framework's steps.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument() override;
    bool CanCloseFrame(IDocFrame& frame) override;
    // The library system that holds the buffer; any system without one.
    OwnerSystem GetOwnerSystem() const override;
    bool CanSwitchView() const override { return true; }
    // A system that goes takes the buffers allocated on it.
    void SetAttachedSystem(CSystem* system) override;
    // Saved under another name: the interpreter macros take the new name.
    void SetPathName(const std::string& path, bool addToRecentFiles = true) override;
    IGrabImage* AsImage() override { return this; }

    // The guard of Save and Save As: false (with the message) while the
    // system is not responding.
    virtual bool CanSave();
    // False (with the message naming the verb) while the system is not
    // responding.
    bool CheckResponding(ImageVerb verb);

    // A new image buffer of that format on the attached system (or the VGA
    // compensation system), cleared to 0.
    bool CreateImage(const ImageFormat& format);

    QID GetImageBuffer() const { return m_buffer; }
    // The child buffer when there is one, else the image buffer.
    QID GetActiveBuffer() const { return m_child != 0 ? m_child : m_buffer; }
    int32_t GetFileFormat() const { return m_fileFormat; }
    int32_t GetBandCount() const { return m_bands; }
    int32_t GetBitDepth() const { return m_bits; }
    // (0, 0) without a buffer.
    void GetImageSize(int32_t& sizeX, int32_t& sizeY) const;
    int32_t GetAttribute() const;

    // The child area in image pixels; the whole image without one.
    ImageRect GetChildRect() const;
    void GetChildArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height) const;
    // A child buffer exists, "View Area" is set and the child is smaller
    // than the image.
    bool HasChildArea() const;
    // A child buffer of the rectangle replaces the child area (the one it
    // replaces stays allocated until the next change); false when the
    // library refused it, nothing changed then.
    bool SetChildArea(const ImageRect& rect);

    // One pixel's band (Q_RED, Q_GREEN or Q_BLUE; Q_RED of a one-band
    // image): its value, 0 for another band or without a buffer.
    uint32_t GetPixel(int32_t x, int32_t y, int32_t band) const;
    // Reads the rectangle of the image buffer for GetCachedPixel.
    void LoadPixelCache(int32_t top, int32_t left, int32_t bottom, int32_t right);
    uint32_t GetCachedPixel(int32_t x, int32_t y, int32_t band) const;
    void FreePixelCache();

    // Grabs (IGrabImage). A continuous grab starts (true, the DCF's frame
    // rate) or a grab stops (false, 0); the answer tells whether the
    // library's live grab mode is wanted.
    QID GetBuffer() const override { return m_buffer; }
    QID GetChildBuffer() const override { return m_child; }
    bool StartGrab(bool grabbing, double expectedFrameRate) override;
    void OnFrame(uint32_t frames) override;
    bool IsGrabbing() const { return m_grabbing; }
    // The frame rate measured over at least 500 ms (2000 ms while the
    // digitizer waits for triggers).
    float GetFrameRate();

    // Interpreter macros: the image, child and display macro names.
    const std::string& GetMacroName() const { return m_macroName; }
    std::string GetChildMacroName() const;
    std::string GetDisplayMacroName() const;
    // The image and child macros, ACTIM, ACTCH, ACTIMDISP and the active
    // image's report (while the interpreter runs).
    void PublishMacros();
    void DefineMacro(const std::string& name, QID value) const;
    void DeleteMacro(const std::string& name) const;

    // The undo copy of the image buffer, made before a library call writes
    // into it; called with the registry's lock held.
    void SaveUndoCopyLocked();
    bool HasUndo() const { return m_undo.load() != 0; }

    // The active buffer as a device-independent bitmap (bottom-up, 8 bits a
    // band, one or three bands); false when the bitmap buffer could not be
    // made.
    bool CopyActiveBufferAsDib(std::vector<uint8_t>& dib);

    void ShowContextMenu(int x, int y);
    // The views of the image (those that implement IImageDocView).
    std::vector<IImageDocView*> GetImageViews() const;

    // Commands (also called by the windows).
    void OnChildArea(uint32_t id = ID_IMAGE_CHILD_AREA);
    void OnImport(uint32_t id = ID_IMAGE_IMPORT);
    void OnReload(uint32_t id = ID_IMAGE_RELOAD);
    void OnEditCopy(uint32_t id = ID_EDIT_COPY);
    void OnEditCut(uint32_t id = ID_EDIT_CUT);
    void OnEditPaste(uint32_t id = ID_EDIT_PASTE);
    void OnEditUndo(uint32_t id = ID_EDIT_UNDO);

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    struct HookToken;

    bool InterpreterRuns() const;
    void TakeMacroName();
    void TakeBuffer(QID buffer);
    bool ImportInto(const std::string& path);
    void ReleaseBuffers();
    std::unique_lock<std::mutex> LockRegistry() const;
    void SetIds(QID buffer, QID child, QID previousChild);
    QID TakeUndoBuffer();
    void HookBuffer(bool on);
    static int32_t BufferModifiedHook(int32_t hookType, QHOOKEVENT event, void* token);
    void OnBufferModified();
    bool CopyToClipboard();
    QID AllocUndoBuffer() const;
    uint32_t Ticks() const;
    bool DigitizerWaitsForTriggers() const;

    void OnPreferences(uint32_t id);
    void OnFileSave(uint32_t id);
    void OnFileSaveAs(uint32_t id);
    void OnUpdateReload(CCmdUI& ui);
    void OnUpdateFileSave(CCmdUI& ui);
    void OnUpdatePaste(CCmdUI& ui);
    void OnUpdateUndo(CCmdUI& ui);
    void OnUpdateAlways(CCmdUI& ui);

    ImageDocumentContext m_context;
    std::string m_macroName;
    QID m_buffer = 0;
    QID m_child = 0;
    QID m_previousChild = 0;
    int32_t m_fileFormat = 0;
    int32_t m_bands = 0;
    int32_t m_bits = 0;
    // The pixel cache: planar samples of the cached rectangle.
    std::vector<uint8_t> m_cache;
    int32_t m_cacheWidth = 0;
    int32_t m_cacheHeight = 0;
    int32_t m_cacheSampleBytes = 0;
    int32_t m_cacheLeft = 0;
    int32_t m_cacheTop = 0;
    // Grab bookkeeping.
    uint32_t m_frameCount = 0;
    bool m_grabbing = false;
    uint32_t m_rateTick = 0;
    float m_frameRate = 0;
    bool m_textRefresh = false;
    double m_expectedRate = 0;
    // Undo.
    std::atomic<QID> m_undo{0};
    std::atomic<bool> m_undoEnabled{false};
    std::shared_ptr<HookToken> m_hookToken;
    uintptr_t m_hookKey = 0;  // the hook's user data: names the token
};

// The bytes one sample of a buffer of that depth takes (1, 2 or 4).
int32_t SampleBytes(int32_t bits);
