#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

/** The frame "SUCHEN NACH:" with the search box, "Suche starten" and "Schließen". */
class SearchPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr);

    QString Term() const;
    QLineEdit* Box() const { return box_; }

signals:
    void searchRequested();

private:
    QLineEdit* box_;
    QPushButton* start_;
    QPushButton* close_;
};
