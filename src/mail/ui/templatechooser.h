#pragma once

#include <QGroupBox>

class QComboBox;

/**
 * The main window's frame "Mailtext für Standart-Client auswählen:": a list of
 * template names and "Abbrechen". Choosing a name hands it on and hides the frame.
 */
class TemplateChooser : public QGroupBox {
    Q_OBJECT
public:
    explicit TemplateChooser(QWidget* parent = nullptr);

    /** Fills the list with the names and shows the prompt in its edit field. */
    void Fill(const QStringList& names);
    QComboBox* List() const { return list_; }

signals:
    void templateChosen(const QString& name);

private:
    QComboBox* list_;
};
