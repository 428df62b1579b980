#pragma once
// The "Active System" combo of the main toolbar as the system manager sees
// it: rows of system labels, sorted as the list sorts them, each with its
// system.

#include <string>

#include "platform/qt/QorHeader.h"
#include "app/core/ShellServices.h"

class QComboBox;

class CActiveSystemCombo : public ISystemCombo {
public:
    explicit CActiveSystemCombo(QComboBox& combo) : m_combo(combo) {}

    void Clear() override;
    void AddRow(const std::string& label, CSystem* system) override;
    bool HasRow(const std::string& label) const override;
    void RemoveRow(CSystem* system) override;
    void Select(CSystem* system) override;
    CSystem* GetSelected() const override;

private:
    int FindRow(const CSystem* system) const;

    QComboBox& m_combo;
};
