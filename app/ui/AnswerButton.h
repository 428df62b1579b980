/*
 * Builds a row of push buttons from pairs of text and id; a click passes the button's id to the
 * dialog's EndDialog. The layout returned has no parent yet, so the caller must place it in one.
 */
#pragma once
// The row of push buttons of a question dialog: each ends the dialog with
// its id.

#include <QHBoxLayout>
#include <QPushButton>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/qt/Dialog.h"

struct AnswerButton {
    QString text;
    int32_t id;
};

inline QHBoxLayout* AnswerButtonRow(quillon::Dialog& dialog, std::initializer_list<AnswerButton> buttons,
                                    int32_t defaultId)
{
    auto* row = new QHBoxLayout;
    for (const AnswerButton& answer : buttons) {
        auto* button = new QPushButton(answer.text, &dialog);
        quillon::SetControlId(button, answer.id);
        button->setDefault(answer.id == defaultId);
        // Copied for the lambda, because the initializer list is gone by the time a button is
        // clicked.
        const int32_t id = answer.id;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.EndDialog(id); });
        row->addWidget(button);
    }
    return row;
}
