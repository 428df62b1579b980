#pragma once
// Printing of the DCF views: the report of a DCF (the editor and report
// views) page by page, and the print command with its dialog or preview.
// Drawings are made in 0.1 mm with the y axis up, from the printable
// area's top-left corner.

#include <functional>

class CDcfDoc;
class QPainter;
class QPrinter;
class QWidget;

// Prints every page of the document's report; false when the printer
// cannot be painted on.
bool PrintDcfReport(CDcfDoc& document, QPrinter& printer);

// The painter draws in 0.1 mm with the y axis up (the old "low metric"
// mapping) on a device of that resolution.
void SetLowMetricMapping(QPainter& painter, int dotsPerInch);

// Print: the print dialog, then print; preview: the preview dialog.
void RunPrintCommand(QWidget* parent, bool preview, const std::function<void(QPrinter&)>& print);
