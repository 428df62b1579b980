#pragma once
// What the program shares with the board UI-driver plug-ins. A plug-in
// includes this header and links libOvalis.so (the target OvalisShared),
// which holds the one copy of every class named here and of the types
// their interfaces expose (the engine's CNewGenParam, CGenParamHandler,
// gen_par_clss, brd_opt_clss, CAutoCorrectHint; the document CDcfDoc).
//
// A board page derives from CPageEditor (dcfedit/ui/PageEditor.h):
// - it is built with its layout's template id and caption and no view:
//   CPageEditor(templateId, caption); the DCF view gives it its view
//   (SetParentView) before adding it and deletes it when it goes;
// - it makes its controls with the ids of its layout (BindControl) and
//   binds them in DoDataExchange: the base's first, then for each control
//   DDX_PageEditor (id, control) and DDV_PageEditor (control, identifier),
//   or DDV_PE_Slider (slider, identifier, "min/max/step") for a slider,
//   and DDX_PE_SliderBuddy / DDV_PE_SliderBuddy for a slider's text;
// - it may override Show (the base shows every binding), Update (the base
//   recomputes every bound parameter), ValidAll, OnInitDialog (call
//   OnInitDialogNoUpdate to bind without the Update) and GetGenParam;
// - it reads the engine through GetGenParam, GetGenParamValue,
//   GetMember, GetMemberValue, SetMemberValue, GetBoardOption and
//   GetBoardOptionValue, validates a text of its own with the text form of
//   Valid (param, text, hint), and shows a parameter in a control of its
//   own with ShowGenParam;
// - GetDcfDocument, GetWorkingDir, GetDcfInfofile, GetBitmapFile and
//   GetHelpfile reach the document and the board's files; IsDevelopperMode
//   tells whether the program runs with devmode.
// Controls: CImagingEdit (an edit validated on Enter or when left),
// CButtonGroup (two buttons showing one value). Page categories: the
// DCF_CATEGORY_* numbers of dcfedit/ui/DcfViewPages.h.

#include "dcfedit/controls/ButtonGroup.h"
#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/ui/PageEditor.h"
