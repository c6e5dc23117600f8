/*
 * Builds a hidden frame holding an editable combo box of template names and a cancel button. Fill
 * loads the names and puts the prompt in the edit field. Activating an entry hides the frame and
 * then emits templateChosen with that entry's text; cancel only hides it.
 */
#include "templatechooser.h"

#include "templates.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

TemplateChooser::TemplateChooser(QWidget* parent)
    : QGroupBox(QStringLiteral("Mailtext für Standart-Client auswählen:"), parent)
{
    setObjectName(QStringLiteral("stdClientChooser"));
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("stdClientTemplates"));
    // Editable so the edit field can hold the prompt text, while NoInsert keeps anything typed
    // there from being added to the list.
    list_->setEditable(true);
    list_->setInsertPolicy(QComboBox::NoInsert);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(list_, &QComboBox::activated, this, [this](int index) {
        // Skips an index below zero, for which there is no entry text.
        if (index < 0)
            return;
        const QString name = list_->itemText(index);
        // Hidden before the signal goes out, so the receiver already finds the frame hidden.
        hide();
        emit templateChosen(name);
    });
    hide();
}

void TemplateChooser::Fill(const QStringList& names)
{
    list_->clear();
    list_->addItems(names);
    // With no entry selected, the edit field shows the prompt instead of the first name.
    list_->setCurrentIndex(-1);
    list_->setEditText(mailtemplates::ChoosePrompt());
}
