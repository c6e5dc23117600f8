#include "mainwindow.h"

#include "auctionstore.h"
#include "detailpanel.h"
#include "menubar.h"
#include "seams.h"
#include "weblinks.h"

#include <QAction>
#include <QLayout>
#include <QStatusBar>
#include <QTableView>

// The detail panel below the grid and the "Websites" menu.
void MainWindow::WireDetailPanel()
{
    detail_ = new DetailPanel(store_, detailArea_);
    detailArea_->layout()->addWidget(detail_);
    connect(this, &MainWindow::recordClicked, detail_, &DetailPanel::ShowCurrentRecord);
    connect(detail_, &DetailPanel::countChanged, this, &MainWindow::SetCountLabel);
    connect(detail_, &DetailPanel::notice, this, [this](const QString& text) { statusBar()->showMessage(text, 10000); });
    // After a single deletion the recordset stands on no row, and the grid marks none either:
    // a marked neighbour would look selected, and a click on it would not count as a change.
    connect(&store_->Recordset(), &AuctionRecordset::rowRemoved, this, [this] {
        if (!store_->Recordset().HasCurrent())
            grid_->selectionModel()->clear();
    });

    const std::pair<const char*, QUrl (*)()> pages[] = {
        {"mnuWebOver", &weblinks::VendorPage}, {"mnuWEBEB", &weblinks::EbayStartPage}, {"mnuPost", &weblinks::PostStartPage}};
    for (const auto& [name, page] : pages) {
        QAction* action = menu_->Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [page] { seams::urlOpener().Open(page()); });
    }
}
