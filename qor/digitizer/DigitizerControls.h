#pragma once
// The settable state of a digitizer behind QdivIdedizi, QdigReference and
// QdigInquire: one table row per control (its values or range, its default,
// whom it concerns), the values set, and the defaults of the present format.
#include <cstdint>
#include <map>
#include <string>

#include "qor/digitizer/DigitizerFormat.h"

namespace qor {

class DigitizerControls {
public:
    enum class Outcome { Stored, Action, Refused };
    // What a refused setting reports.
    struct Refusal {
        int32_t code = 0;
        std::string why;
    };

    // Every control takes the default of the format; `camera` chooses the
    // IEEE-1394 camera's features instead of the board's exposure timers.
    void Reset(const DigitizerFormat& format, bool camera);
    // A control (QdivIdedizi) or a reference (QdigReference). Q_DEFAULT gives
    // the default; an Action is a pulse (a trigger, an activation) that
    // leaves the value as it was.
    Outcome Set(int32_t type, double value, bool reference, Refusal& refusal);
    // False for a type this digitizer does not have. `real` tells the items
    // that are read as doubles.
    bool Inquire(int32_t type, double& value, bool& real) const;
    // The value of a control of the table (0 for an unknown one).
    double Value(int32_t type) const;

    struct Spec;

private:
    const Spec* Find(int32_t type) const;
    bool Applies(const Spec& spec) const;
    bool Valid(const Spec& spec, int32_t type, double& value) const;

    std::map<int32_t, double> values_, defaults_;
    DigitizerFormat format_;
    bool camera_ = false;
};

}  // namespace qor
