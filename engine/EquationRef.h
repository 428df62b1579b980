#pragma once
// How the engine's records hold parsed equations.

#include <memory>

class equation_clss;

// An owned, parsed equation. The records that hold one (members, board
// options, registers and their fields, compatibility entries, parameters)
// need only the declaration of equation_clss: the parser makes the equation
// with std::make_shared where the type is complete, and the shared pointer
// runs the right destructor wherever the last holder goes. A member copied
// from a prototype, and a register copied for the register editor, share
// their original's equation.
using EquationRef = std::shared_ptr<equation_clss>;
