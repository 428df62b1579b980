#pragma once
// CBoardFormPage: a board page built from its layout (core/BoardPageLayout.h):
// a group box per group in the order the groups first appear, a row per
// control (label, control, trailing text), bitmap buttons side by side
// under their labels, the page's notes below. Its data exchange attaches
// every control of the layout and binds those that edit a parameter, in
// the layout's order. The plain board pages are nothing more.

#include <QString>
#include <map>
#include <string>

#include "dcfedit/DcfEditorExports.h"
#include "uidrivers/pages/core/BoardPageLayout.h"

class QGridLayout;
class QVBoxLayout;

class CBoardFormPage : public CPageEditor {
    Q_OBJECT

public:
    explicit CBoardFormPage(const BoardPageLayout& layout);

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;
    // A group box of the page's own at the position among the groups.
    QGridLayout* InsertGroup(int position, const QString& title);

private:
    void BuildControls();
    QGridLayout* Group(const char* title);
    void AddControl(const PageControl& control, QGridLayout& grid);

    const BoardPageLayout& m_layout;
    QVBoxLayout* m_groups = nullptr;
    std::map<std::string, QGridLayout*> m_groupGrids;
    std::map<QGridLayout*, int> m_buttonColumns;
};
