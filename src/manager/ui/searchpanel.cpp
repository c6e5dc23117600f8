/*
 * Shows a labelled search line with two buttons in a group box. Pressing Enter in the line and
 * clicking "Suche starten" both emit searchRequested, and the listener reads the text through
 * Term(). "Schließen" only hides the panel, so the typed term is still there when it is shown
 * again.
 */
#include "searchpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SearchPanel::SearchPanel(QWidget* parent) : QGroupBox(QStringLiteral("SUCHEN NACH:"), parent)
{
    setObjectName(QStringLiteral("searchPanel"));
    auto* label = new QLabel(QStringLiteral("Suchbegriff:"), this);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("searchBox"));
    label->setBuddy(box_);
    start_ = new QPushButton(QStringLiteral("Suche starten"), this);
    start_->setObjectName(QStringLiteral("Command1"));
    start_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Schließen"), this);
    close_->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(box_, 1);
    layout->addWidget(start_);
    layout->addWidget(close_);

    // The clicked(bool) signal connects to the argument-less searchRequested, dropping the bool.
    connect(start_, &QPushButton::clicked, this, &SearchPanel::searchRequested);
    connect(box_, &QLineEdit::returnPressed, this, &SearchPanel::searchRequested);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

QString SearchPanel::Term() const { return box_->text(); }
