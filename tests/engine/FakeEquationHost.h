#pragma once
// A small resolver and evaluation host for equation tests: named cells, an
// array, references to other equations and a counting built-in, without an
// engine behind them.

#include "engine/Equation.h"
#include "engine/EquationExceptions.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeEquationHost : public quillon::IEquationResolver, public quillon::IEquationHost {
public:
    enum Source : uint32_t { kCell, kEquation, kTick, kArray, kSetCell };

    // A cell named name; returns its position.
    uint32_t AddCell(const std::string& name, uint32_t value)
    {
        m_cells.push_back(value);
        m_names[name] = {kCell, static_cast<uint32_t>(m_cells.size() - 1)};
        return static_cast<uint32_t>(m_cells.size() - 1);
    }
    // A name that evaluates another equation (parsed now, with this host).
    void AddEquation(const std::string& name, const char* text)
    {
        m_names[name] = {kEquation, static_cast<uint32_t>(m_equations.size())};
        m_equations.push_back(nullptr);
        quillon::EquationResolverScope scope(*this);
        m_equations.back() = std::make_unique<equation_clss>(text);
    }
    void SetArray(std::vector<uint32_t> values) { m_array = std::move(values); }
    uint32_t& Cell(uint32_t position) { return m_cells[position]; }
    int Ticks() const { return m_ticks; }
    void ResetTicks() { m_ticks = 0; }

    // Parses text with this host as resolver.
    std::unique_ptr<equation_clss> Parse(const char* text)
    {
        quillon::EquationResolverScope scope(*this);
        return std::make_unique<equation_clss>(text);
    }

    // TICK[x] counts its calls and gives x; ARR[x] is element x of the array
    // (0 the count); NAME.SET[x] writes x into the cell NAME.
    quillon::EquationOperand Resolve(const quillon::EquationNameRef& ref) override
    {
        if (ref.name == "TICK") return {quillon::EQU_NODE_CALL, kTick, 0, 0};
        if (ref.name == "ARR") return {quillon::EQU_NODE_CALL, kArray, 0, 0};
        auto it = m_names.find(ref.name);
        if (it == m_names.end()) return {};
        const auto [source, position] = it->second;
        if (source == kEquation) return {quillon::EQU_NODE_EQUATION, kEquation, position, 0};
        if (ref.hasWord && ref.word == "SET") return {quillon::EQU_NODE_CALL_CONTEXT, kSetCell, position, 0};
        if (ref.hasWord) return {};
        return {quillon::EQU_NODE_CELL, kCell, position, 0};
    }
    quillon::IEquationHost& Host() override { return *this; }

    uint32_t ReadCell(const quillon::EquationOperand& cell) const override { return m_cells[cell.target]; }
    const equation_clss* ReferencedEquation(const quillon::EquationOperand& reference) const override
    {
        return m_equations[reference.target].get();
    }
    double CallBuiltin(const quillon::EquationOperand& call, int32_t argument,
                       quillon::EquationEvaluation& evaluation) override
    {
        switch (call.source) {
        case kTick:
            ++m_ticks;
            return argument;
        case kArray:
            if (argument < 0 || static_cast<size_t>(argument) > m_array.size())
                return evaluation.Fail(XCPT_INDEX_OUT_OF_BOUNDS);
            return argument == 0 ? m_array.size() : m_array[argument - 1];
        case kSetCell:
            m_cells[call.target] = static_cast<uint32_t>(argument);
            return 1;
        default:
            return evaluation.Fail(XCPT_INTERNAL_ERROR);
        }
    }

private:
    std::map<std::string, std::pair<Source, uint32_t>> m_names;
    std::vector<uint32_t> m_cells;
    std::vector<std::unique_ptr<equation_clss>> m_equations;
    std::vector<uint32_t> m_array;
    int m_ticks = 0;
};
