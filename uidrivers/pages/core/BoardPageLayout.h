#pragma once
// The layouts of the board pages: what each page shows and which general
// parameter of the board infofile each control edits. A page's window is
// built from its layout (group boxes in the order they first appear, one
// row per control) and its data exchange binds the controls in the
// layout's order, which is also the order ValidAll checks them in.
//
// Plain pages do nothing but bind. The Camera Link configuration page and
// the tap configuration page draw previews besides (ClConfigurationPreview.h,
// MultiTapPreview.h); their own controls are in their layouts too.

#include <cstdint>
#include <vector>

enum class PageControlKind : int32_t {
    CheckBox,
    ComboBox,  // a drop-down list of the parameter's choices
    Picture,   // a bitmap the page draws (a bitmap button when it has a text)
    Text,      // a static text the page writes
};

// One control of a page.
struct PageControl {
    int32_t id;
    PageControlKind kind;
    const char* group;       // the group box it sits in; null: the page itself
    const char* before;      // the label in front of it; null: none
    const char* text;        // a check box's or bitmap button's own text; null: none
    const char* identifier;  // the general parameter it edits; null: shown by the page, not bound
    const char* after;       // the text behind it; null: none
};

struct BoardPageLayout {
    const char* pageClass;
    int32_t templateId;  // also the page's help id
    const char* caption;
    const char* frame;   // a group box around every group; null: none
    std::vector<PageControl> controls;  // in binding order
    std::vector<const char*> notes;     // texts of the page below its controls
};

// The layouts, one per page class (two for CAdvancedDlg, which edits
// another parameter on each board that carries it).
const BoardPageLayout& UsrBitLayout();
const BoardPageLayout& ClCcBitsLayout();
const BoardPageLayout& TimerOutputLayout();
const BoardPageLayout& AdvancedUseOutLayout();    // Fennix-II: GEXP_USE_OUT
const BoardPageLayout& AdvancedRgbPathLayout();   // Zelmar: GGRB_RGB_PATH
const BoardPageLayout& DigBitLayout();
const BoardPageLayout& ExpOtherLayout();
const BoardPageLayout& ClConfigurationLayout();
const BoardPageLayout& MultiTapLayout();

// The identifiers the page binds, in binding order.
std::vector<const char*> BoundIdentifiers(const BoardPageLayout& layout);

// The layout of a board's page: the page class's, except CAdvancedDlg,
// whose layout is the Fennix-II's ("Fennix_II") or the Zelmar's ("Zelmar").
// Null when the class has no layout (or CAdvancedDlg on another board).
const BoardPageLayout* FindBoardPageLayout(const char* boardName, const char* pageClass);
