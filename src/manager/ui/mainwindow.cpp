/*
 * Builds the main window around a shared AuctionStore: a view title, a hidden search panel, a
 * read-only single-row grid over the store's recordset, an area for the detail panel, a count
 * label and an exit button. The grid and the recordset follow each other both ways. A grid move
 * calls MoveTo and emits recordClicked. The recordset's currentMoved selects the matching grid row
 * while a "syncing" property is set, so that selection does not loop back. Load() holds the
 * start-up order: version checks, settings files, then both databases. Closing the window or
 * destroying it runs Shutdown once.
 */
#include "mainwindow.h"

#include "auctionstore.h"
#include "auctiontablemodel.h"
#include "localsettings.h"
#include "menubar.h"
#include "paths.h"
#include "searchpanel.h"
#include "seams.h"
#include "versioncheck.h"
#include "views.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>


// SetSearchTermSource captures search_, which BuildUi creates just before, so the store asks the
// panel for its current term each time it needs one.
MainWindow::MainWindow(AuctionStore* store, QWidget* parent) : QMainWindow(parent), store_(store)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(seams::AppTitle());
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(1000);
    timer1_.setSingleShot(true);
    BuildUi();
    ConnectMenu();
    WireDetailPanel();
    WireCapture();
    WireCorrespondence();
    store_->SetSearchTermSource([this] { return search_->Term(); });
    connect(store_, &AuctionStore::viewLoaded, this, &MainWindow::SetCountLabel);
    connect(&store_->Recordset(), &AuctionRecordset::currentMoved, this, &MainWindow::SyncGridSelection);
}

MainWindow::~MainWindow()
{
    // When closeEvent already ran Shutdown, the flag skips a second close of the databases and
    // windows.
    if (!shutDown_)
        Shutdown();
}

void MainWindow::BuildUi()
{
    menu_ = std::make_unique<MainMenu>(menuBar());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* layout = new QVBoxLayout(central);

    // The title starts with view 1, the same view Load() selects.
    titleLabel_ = new QLabel(QString::fromUtf8(views::Find(1)->title), central);
    titleLabel_->setObjectName(QStringLiteral("viewTitle"));
    QFont titleFont = titleLabel_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleLabel_->setFont(titleFont);
    layout->addWidget(titleLabel_);

    search_ = new SearchPanel(central);
    search_->hide();
    layout->addWidget(search_);
    connect(search_, &SearchPanel::searchRequested, this, &MainWindow::RunSearch);

    grid_ = new QTableView(central);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new AuctionTableModel(&store_->Recordset(), grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    // Rows are the font height plus 6 pixels, and Fixed mode keeps them from being resized.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 170);
    grid_->setColumnWidth(1, 130);
    // The short layout is the default until Load() applies the layout file.
    grid_->setFixedHeight(kShortGridHeight);
    layout->addWidget(grid_);
    // A click or a keyboard move in the grid moves the recordset, then the panel shows it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // SyncGridSelection sets "syncing" while it moves the selection; returning here
                // keeps a recordset move from calling MoveTo again and emitting recordClicked.
                // When MoveTo returns false, nothing is emitted.
                if (!current.isValid() || grid_->property("syncing").toBool())
                    return;
                if (store_->Recordset().MoveTo(current.row()))
                    emit recordClicked();
            });
    // currentRowChanged does not fire when the clicked row is already current, so this handler
    // covers that case.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click on the row that is already current shows it again.
        if (index.isValid() && index.row() == store_->Recordset().Position() && store_->Recordset().HasCurrent())
            emit recordClicked();
    });

    detailArea_ = new QWidget(central);
    detailArea_->setObjectName(QStringLiteral("detailArea"));
    // The layout is built with detailArea_ as its parent, so it becomes that widget's layout and
    // detailArea_->layout() returns it.
    new QVBoxLayout(detailArea_);
    detailArea_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(detailArea_, 1);

    auto* bottom = new QHBoxLayout;
    countLabel_ = new QLabel(QStringLiteral("0"), central);
    countLabel_->setObjectName(QStringLiteral("countLabel"));
    auto* countCaption = new QLabel(QStringLiteral("Auktionen"), central);
    countCaption->setObjectName(QStringLiteral("countCaption"));
    bottom->addWidget(countLabel_);
    bottom->addWidget(countCaption);
    bottom->addStretch(1);
    exitButton_ = new QPushButton(QStringLiteral("Gavelbook Exit"), central);
    exitButton_->setObjectName(QStringLiteral("CommandButton7"));
    exitButton_->setToolTip(QStringLiteral("Beendet Gavelbook"));
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(exitButton_);
    layout->addLayout(bottom);

    setCentralWidget(central);
    statusBar();
    resize(860, 700);
}

void MainWindow::ConnectMenu()
{
    // Each fixed view gets the menu action named by its menuName; v is captured by value, so each
    // lambda keeps its own view number.
    for (int v = views::kFirstView; v <= views::kLastFixedView; ++v) {
        QAction* action = menu_->Action(QString::fromLatin1(views::Find(v)->menuName));
        connect(action, &QAction::triggered, this, [this, v] { ChooseView(v); });
    }
    connect(menu_->Action(QStringLiteral("susti")), &QAction::triggered, this, [this] {
        search_->show();
        search_->Box()->setFocus();
        search_->Box()->selectAll();
    });
    // Menu choices pass write = true and save the choice; Load passes false, so reading the file
    // does not rewrite it.
    connect(menu_->Action(QStringLiteral("jast")), &QAction::triggered, this, [this] { SetAutoContacted(true, true); });
    connect(menu_->Action(QStringLiteral("neinst")), &QAction::triggered, this,
            [this] { SetAutoContacted(false, true); });
    connect(menu_->Action(QStringLiteral("mnuTabelle")), &QAction::triggered, this, [this] { SetTableOnly(true, true); });
    connect(menu_->Action(QStringLiteral("mnuEinzelheiten")), &QAction::triggered, this,
            [this] { SetTableOnly(false, true); });

    // Entries whose windows are not part of this build yet stay visible but disabled.
    for (const char* name : {"mnuDatensicher", "mnuXLSexpo", "ausgab", "mnuUPDStart", "infor"})
        menu_->Action(QString::fromLatin1(name))->setEnabled(false);
}

void MainWindow::Load()
{
    update::CheckProgramVersion();
    update::CheckKeywordListVersion();
    LoadSenderSettingsAtStart();
    // The view is set before the databases are opened.
    store_->SetCurrentView(1);
    titleLabel_->setText(QString::fromUtf8(views::Find(1)->title));

    // A missing database file ends Load before the settings files or databases are touched. The
    // auction file is checked first, so at most one of the two messages appears.
    if (!paths::FileExists(paths::DataFile(QStringLiteral("ebay.mdb")))) {
        seams::messages().Show(QString(), store::MissingAuctionDbMessage());
        return;
    }
    if (!paths::FileExists(paths::DataFile(QStringLiteral("PlatzhalterListe.mdb")))) {
        seams::messages().Show(QString(), store::MissingKeywordDbMessage());
        return;
    }

    QString error;
    const QString autoPath = localsettings::AutoContactedPath();
    const QString layoutPath = localsettings::LayoutPath();
    // Each file is created on its own: one that cannot be written does not keep the other from being made.
    for (const QString& path : {autoPath, layoutPath}) {
        // A missing file is created holding "1". A failure only shows in the status bar for 10
        // seconds.
        if (!localsettings::EnsureFile(path, QStringLiteral("1"), &error))
            statusBar()->showMessage(error, 10000);
    }
    // Anything but "1" in the file, an empty file included, selects "not contacted".
    SetAutoContacted(localsettings::ReadFirstLine(autoPath) == QStringLiteral("1"), false);
    ApplyLayoutSetting(localsettings::ReadFirstLine(layoutPath));

    // A failed open shows a message and Load still goes on to the keyword database. Only the
    // keyword message appends the error text.
    if (!store_->OpenAuctionDatabase(paths::DataFile(QStringLiteral("ebay.mdb")), &error))
        seams::messages().Show(AuctionStore::DatabaseErrorTitle(), AuctionStore::DatabaseErrorMessage(),
                               seams::Icon::Critical);
    if (!store_->OpenKeywordDatabase(paths::DataFile(QStringLiteral("PlatzhalterListe.mdb")), &error))
        seams::messages().Show(QString(),
                               QStringLiteral("Die Schlüsselwort-Datenbank \"PlatzhalterListe.mdb\" kann nicht "
                                              "gelesen werden.\r\nDie Datenaufnahme erkennt deshalb keine Felder.\r\n") +
                                   error,
                               seams::Icon::Warning);
}

void MainWindow::SetCountLabel(int count) { countLabel_->setText(QString::number(count)); }

void MainWindow::ChooseView(int view)
{
    // The view is set before LoadView, so the load reads the newly chosen view.
    store_->SetCurrentView(view);
    titleLabel_->setText(QString::fromUtf8(views::Find(view)->title));
    store_->LoadView();
}

void MainWindow::RunSearch()
{
    // The search term itself comes from the source the constructor gave the store.
    store_->SetCurrentView(views::kSearchView);
    store_->LoadView();
}

void MainWindow::SetAutoContacted(bool yes, bool write)
{
    menu_->Action(QStringLiteral("jast"))->setChecked(yes);
    menu_->Action(QStringLiteral("neinst"))->setChecked(!yes);
    // "1" means a sent mail marks its record as contacted, "2" means it does not.
    autoContacted_ = yes ? QStringLiteral("1") : QStringLiteral("2");
    QString error;
    if (write && !localsettings::WriteLine(localsettings::AutoContactedPath(), autoContacted_, &error))
        statusBar()->showMessage(error, 10000);
}

// Both conditions must hold. After SetTableOnly(true, …) the height is 417 and the area is hidden,
// so this returns true.
bool MainWindow::IsTableOnly() const { return grid_->height() == kTallGridHeight && detailArea_->isHidden(); }

void MainWindow::SetTableOnly(bool tableOnly, bool write)
{
    // The tall grid covers the detail panel; the panel stays filled underneath.
    grid_->setFixedHeight(tableOnly ? kTallGridHeight : kShortGridHeight);
    detailArea_->setVisible(!tableOnly);
    QString error;
    // The file stores "0" for table-only and "1" for the layout with details; ApplyLayoutSetting
    // reads the same codes.
    if (write && !localsettings::WriteLine(localsettings::LayoutPath(), tableOnly ? QStringLiteral("0") : QStringLiteral("1"), &error))
        statusBar()->showMessage(error, 10000);
}

void MainWindow::ApplyLayoutSetting(const QString& value)
{
    if (value == QStringLiteral("0"))
        SetTableOnly(true, false);
    else if (value == QStringLiteral("1"))
        SetTableOnly(false, false);
    // Any other content leaves the grid as it is and the file as it stands.
}

void MainWindow::SyncGridSelection(int row)
{
    // While this property is true, the grid's currentRowChanged handler ignores the selection
    // change made below.
    grid_->setProperty("syncing", true);
    // A row outside the model, for example -1 when the recordset stands on nothing, clears the
    // selection instead of selecting a row.
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex index = model_->index(row, 0);
        grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid_->scrollTo(index);
    } else {
        grid_->selectionModel()->clearSelection();
    }
    grid_->setProperty("syncing", false);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Shutdown();
    event->accept();
}

void MainWindow::Shutdown()
{
    // Shutdown is reached from both closeEvent and the destructor; the flag makes the second call
    // do nothing.
    if (shutDown_)
        return;
    shutDown_ = true;
    store_->CloseAuctionDatabase();
    store_->CloseKeywordDatabase();
    // The other windows close in a fixed order; a window that is not open is skipped.
    static const char* const kOrder[] = {"Form2",           "Form3",       "Form6",    "Form7",
                                         "frmBewertung",    "frmBewerteditor", "frmSaveData", "frmHelpme",
                                         "email",           "frmAbout",    "frmEinnahmen"};
    for (const char* name : kOrder) {
        // Windows are matched by objectName, and every top-level window is scanned for each name.
        // Several windows sharing a name all close, and windows with other names stay open.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != this && window->objectName() == QLatin1String(name))
                window->close();
        }
    }
}
