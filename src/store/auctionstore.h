#pragma once

#include "recordset.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVector>
#include <functional>

struct KeywordRow {
    QString keyword; // label as it stands in a mail, with its colon
    int field = 0;   // which slot its value fills; 99 deletes the text
};

struct UrlRow {
    QString url;
    QString entry; // compared by value with "1" or "3"
};

/**
 * The two databases and the application-wide recordsets over them: the auction
 * recordset of the current view, the keyword list and the URL list.
 */
class AuctionStore : public QObject {
    Q_OBJECT
public:
    explicit AuctionStore(QObject* parent = nullptr);
    ~AuctionStore() override;

    /** The database error message (four lines) of a failed opening. */
    static QString DatabaseErrorMessage();
    static QString DatabaseErrorTitle() { return QStringLiteral("Anwendungsfehler"); }

    /**
     * Opens ebay.mdb and loads the current view. A missing, unreadable or foreign
     * file fails with the technical reason in error; the caller shows DatabaseErrorMessage().
     */
    bool OpenAuctionDatabase(const QString& path, QString* error = nullptr);
    /** Opens PlatzhalterListe.mdb and reads its keyword list. */
    bool OpenKeywordDatabase(const QString& path, QString* error = nullptr);
    /** Re-reads ListeURL. */
    bool LoadUrlList(QString* error = nullptr);

    /**
     * Runs the query of currentView (1..9 fixed, 10 the search with the term of the
     * search source) into the auction recordset. Errors leave the recordset closed
     * and are reported only through lastViewError().
     */
    void LoadView();
    QString LastViewError() const { return lastViewError_; }

    void CloseAuctionDatabase();
    void CloseKeywordDatabase();

    bool IsAuctionOpen() const { return auctionOpen_; }
    bool IsKeywordOpen() const { return keywordOpen_; }

    int CurrentView() const { return currentView_; }
    void SetCurrentView(int view) { currentView_ = view; }
    /** Where view 10 gets its term: the search box of the main window. */
    void SetSearchTermSource(std::function<QString()> source) { searchSource_ = std::move(source); }
    QString SearchTerm() const { return searchSource_ ? searchSource_() : QString(); }

    AuctionRecordset& Recordset() { return recordset_; }
    const QVector<KeywordRow>& KeywordList() const { return keywords_; }
    const QVector<UrlRow>& UrlList() const { return urls_; }
    QSqlDatabase AuctionDatabase() const;
    QSqlDatabase KeywordDatabase() const;

signals:
    /** After each LoadView, with the row count for the count label. */
    void viewLoaded(int rowCount);

private:
    QString auctionConnection_;
    QString keywordConnection_;
    bool auctionOpen_ = false;
    bool keywordOpen_ = false;
    int currentView_ = 1;
    std::function<QString()> searchSource_;
    AuctionRecordset recordset_;
    QVector<KeywordRow> keywords_;
    QVector<UrlRow> urls_;
    QString lastViewError_;
};

namespace store {
/** The start-up messages for a database file that is missing or cannot be read (lines end in CR LF). */
QString MissingAuctionDbMessage();
QString MissingKeywordDbMessage();
/** Opens a SQLite file as a Qt connection with the German like(); never creates the file. */
bool OpenSqlite(const QString& connection, const QString& path, QString* error);
/** Creates the indexes the views need, where the file can be written. */
void EnsureAuctionIndexes(QSqlDatabase db);
} // namespace store
