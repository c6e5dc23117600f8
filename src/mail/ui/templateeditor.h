#pragma once

#include <QMainWindow>

class QPlainTextEdit;

/**
 * The template editor Form3: one large text field and a "Datei" menu with "Laden"
 * (appends the chosen file to what the field holds), "Speichern" (writes the field
 * plus one line break) and "Beenden" (closes without asking).
 */
class TemplateEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit TemplateEditor(QWidget* parent = nullptr);

    /** The open and save dialogs' filter: seller texts first, then buyer texts. */
    static QString FileFilter();
    static QString SaveFailedMessage();

    void Load();
    void Save();

private:
    QPlainTextEdit* text_;
};
