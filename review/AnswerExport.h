#pragma once
// File > Export Answers: the record written as CSV on a thread of its own, while a progress
// dialog shows how far it got, offers to cancel, and the game's window stays responsive.

#include "learning/CsvExport.h"

#include <string>

class QWidget;

/// How an export run from the window ended.
struct ExportOutcome {
    ExportResult result = ExportResult::Failed;
    std::string error; ///< why it failed, naming the file; empty unless Failed
};

/// Runs ExportAnswers on a thread of its own and returns its outcome; meanwhile a window-modal progress
/// dialog over `parent`, shown after half a second, counts the rows and cancels on request.
/// The lines give the items of `items` beside the elements (see ExportAnswers).
ExportOutcome RunAnswerExport(QWidget* parent, const std::string& recordPath, const std::string& target,
                              const ExportItems& items = {});
