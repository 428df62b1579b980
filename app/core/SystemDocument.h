#pragma once
// What a system needs of the documents that live on it, without the
// document classes: the base document (every document), the DCF source (a
// DCF document) and the grab target (an image document). The documents
// implement these; tests use recording fakes.

#include <cstdint>
#include <string>

#include "engine/EngineConstants.h"  // DCF_STATE_*
#include "qor/qor.h"

class CSystem;
class IDcfSource;
class IGrabImage;

// Which system a document must live on.
struct OwnerSystem {
    bool anySystem = true;
    int32_t boardKind = 0;
    int32_t device = -1;
};


class ISystemDocument {
public:
    virtual OwnerSystem GetOwnerSystem() const = 0;
    // The system the document lives on; null when it has none.
    virtual CSystem* GetAttachedSystem() const = 0;
    // Set by the systems only: the document now lives on the system, or on
    // none (null) because its system was freed or deleted, taking the
    // library objects allocated on it.
    virtual void SetAttachedSystem(CSystem* system) = 0;
    // The title without grab suffix and modified mark.
    virtual std::string GetPlainTitle() const = 0;
    // Empty for a document never saved.
    virtual std::string GetPathName() const = 0;
    // The parenthesised suffix of the title that names a grab; empty: none.
    virtual void SetTitleSuffix(const std::string& suffix) = 0;
    // The save prompt of a modified document; false when cancelled.
    virtual bool SaveModified() = 0;
    // Closes the document, which detaches itself from its system.
    virtual void CloseDocument() = 0;

    virtual IDcfSource* AsDcf() { return nullptr; }
    virtual IGrabImage* AsImage() { return nullptr; }

protected:
    ~ISystemDocument() = default;
};

// The digitizer's view of a DCF document.
class IDcfSource {
public:
    struct DcfImageFormat {
        int32_t sizeX = 640;
        int32_t sizeY = 480;
        int32_t bits = 8;
        bool monochrome = true;
        bool analog = true;
    };

    virtual bool ComputeRegisters(bool report, bool onlyIfNeeded) = 0;
    // The DCF the digitizer is allocated with: the temporary DCF file, the
    // memory-DCF text or the format name; false when there is none.
    virtual bool GetDigitizerDCF(std::string& text) = 0;
    // 16 for a memory DCF, else Q_DEFAULT.
    virtual bool GetDigAllocFlag(int32_t& flag) = 0;
    virtual int32_t GetDcfState() const = 0;
    virtual void GetVideoRates(double& lineRate, double& frameRate) = 0;
    virtual bool GetImageFormat(DcfImageFormat& format) = 0;

protected:
    ~IDcfSource() = default;
};

// The image document a grab writes into.
class IGrabImage {
public:
    virtual QID GetBuffer() const = 0;
    // The child area's buffer; 0 when there is none.
    virtual QID GetChildBuffer() const = 0;
    // A continuous grab starts (true and the DCF's frame rate) or a grab
    // stops (false, 0); the answer tells whether live display is wanted.
    virtual bool StartGrab(bool grabbing, double frameRate) = 0;
    // Frames grabbed since the last call (GUI thread).
    virtual void OnFrame(uint32_t frames) = 0;

protected:
    ~IGrabImage() = default;
};
