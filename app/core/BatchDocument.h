#pragma once
// What the `generate` batch asks of the document it opened: a DCF document
// validates itself and computes its registers; saving is the document's
// OnSaveDocument.

#include <string>
#include <vector>

class IBatchDocument {
public:
    // Validates every parameter (with page messages): the error texts, none
    // when the DCF is valid.
    virtual std::vector<std::string> ValidateAllForBatch() = 0;
    // Computes every register (no report, not only when needed); false with
    // the reason when they cannot be computed.
    virtual bool ComputeRegistersForBatch(std::string& reason) = 0;

protected:
    ~IBatchDocument() = default;
};
