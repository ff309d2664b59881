#pragma once
// The recordset: a cursor over a table or a SELECT, with the navigation,
// find and edit operations that the routines and the bound grid use.
//
// A table or dynaset over one table holds the keys of its rows (the order
// column, else the rowid) and reads rows as they are visited, so a large
// journal opens at once; a snapshot, or a query over several tables, holds
// a copy of its rows and is read-only.
#include "platform/db/tietokanta.h"

#include <QString>
#include <QVariant>

enum class TietueTyyppi { Taulu, Dynaset, Snapshot };
enum class MuokkausTila { Ei, Muokataan, Lisataan };  // dbEditNone, dbEditInProgress, dbEditAdd

// A bookmark: the key of a row, stable across edits of other rows.
using Kirjanmerkki = qint64;

class Tietue {
public:
    // `lahde` is a table name or a SELECT statement (values bound from `arvot`).
    Tietue(Tietokanta& db, const QString& lahde, TietueTyyppi tyyppi = TietueTyyppi::Dynaset,
           const QVariantList& arvot = {});
    ~Tietue();
    Tietue(const Tietue&) = delete;
    Tietue& operator=(const Tietue&) = delete;

    Tietokanta& tietokanta() const;
    QString Lahde() const;     // the table name or statement it was opened on
    QString Taulu() const;     // the table it edits; "" for a read-only query
    bool Paivitettava() const;

    // Navigation. Eof() is true past the last row, Bof() before the first;
    // both are true on an empty recordset.
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(qint64 n);
    qint64 RecordCount() const;
    qint64 AbsolutePosition() const;            // -1 when there is no current row
    void SetAbsolutePosition(qint64 paikka);
    Kirjanmerkki Bookmark() const;               // fails 3021 without a current row
    void SetBookmark(Kirjanmerkki k);            // fails 3021/3167 when the row is gone
    // Reads the rows again (new rows of others, the order after a rewrite);
    // the current row is kept when it still exists, else the first.
    void Requery();
    // A row of the table was written past this recordset (by a statement of
    // its own on the same connection): its key is taken in without reading
    // every key again. On a recordset over a whole table a new key beyond the
    // last is appended and a key already held changes nothing but the values
    // read; any other case reads the keys again as Requery does. The current
    // row stays where it is.
    void RiviKirjoitettu(Kirjanmerkki k);
    // Rows were appended to the table by another connection (a work table
    // that a worker fills while a window shows it): the table now holds
    // `riveja` rows. When its keys are the engine's own, one by one from 1
    // (rows appended in order by INSERTs that leave the key to the engine,
    // none removed), which the largest key confirms, the new rows' keys are
    // taken in without being read; otherwise the new keys are read, and
    // only those. The current row stays where it is. A recordset over
    // anything but a whole table reads its rows again as Requery does.
    void RivejaLisatty(qint64 riveja);
    // A second recordset over the same source (table or statement with its
    // values, same kind), standing on its first row: walking it leaves this
    // one's current row where it is.
    std::unique_ptr<Tietue> Clone() const;

    // Find with a criteria text: Tilinumero = '1910' AND Summa > 0,
    // Selite1 LIKE 'ab*', Debet Is Null, NOT (...), 'O''Brien'.
    void FindFirst(const QString& ehto);
    void FindLast(const QString& ehto);
    void FindNext(const QString& ehto);
    void FindPrevious(const QString& ehto);
    bool NoMatch() const;

    // Fields, by position (0-based, the hidden order column left out) or by
    // name without regard to case. Reading without a current row fails 3021.
    int KenttienMaara() const;
    QString KentanNimi(int i) const;
    Kentta KentanTiedot(int i) const;
    int KentanIndeksi(const QString& nimi) const;  // -1 when none
    QVariant Arvo(int i) const;
    QVariant Arvo(const QString& nimi) const;
    QVariant operator[](const QString& nimi) const { return Arvo(nimi); }
    QVariant operator[](int i) const { return Arvo(i); }
    // Sets a field of the row being edited or added (after Edit or AddNew).
    // A text longer than its field fails with KenttaLiianPieni.
    void AsetaArvo(int i, const QVariant& arvo);
    void AsetaArvo(const QString& nimi, const QVariant& arvo);

    // Editing. AddNew starts a new row (appended to the end on Update);
    // Edit the current row; Update writes; CancelUpdate forgets; Delete
    // removes the current row (afterwards there is no current row until a Move;
    // MoveNext or MovePrevious after deleting the last row ends at EOF/BOF).
    // Update of a row deleted since Edit writes nothing and fails with
    // TietuePoistettu. Every read or write after the database was closed
    // fails with ObjektiEiKelpaa; the recordset must not outlive the
    // Tietokanta object itself.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    MuokkausTila EditMode() const;
    // The bookmark of the row that Update added last.
    Kirjanmerkki LastModified() const;

private:
    struct Tila;
    std::unique_ptr<Tila> t_;
};
