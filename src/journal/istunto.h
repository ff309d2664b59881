#pragma once
// The open-period session: the connection to the open period database, the
// open journal (the table the journal window's data source is bound to; its
// name tells the serial and so the month balance columns), the journal
// window's current row, and the lock of "lukitus.oma".
//
// Everything that changes the period's data runs through a session inside a
// transaction (IstunnonTapahtuma). Changes are announced once, after the
// outermost commit, with the signal `muuttui`; a rollback announces nothing.
//
// Routines take the session as their first argument. Routines whose system
// signature has no session (PaivitaDKero, TosnoLajille …) also have a form
// without it that uses the program's one open session (AvoinIstunto), set by
// the application shell when a period is opened. Tests build their own.
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostolukot.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What a committed change touched.
struct Muutos {
    enum Laji {
        Rivit,       // rows of `taulu` were written, inserted or deleted
        Saldot,      // month columns of `tilit` (all accounts when empty) changed
        Paivakirjat, // journals were created, renamed or deleted
        Tilikartta,  // the chart's columns were rebuilt
    };
    Laji laji = Rivit;
    QString taulu;
    QStringList tilit;
};

namespace saldopaivitys {
class OmaKirjoitus;
}

class Kirjanpitoistunto : public QObject {
    Q_OBJECT
public:
    // Opens the period database at `polku` through the door (its Kielto, else Virhe).
    explicit Kirjanpitoistunto(const QString& polku, QObject* parent = nullptr);
    ~Kirjanpitoistunto() override;

    Tietokanta& db() const { return *db_; }
    QString Polku() const { return polku_; }
    // The file name of the period database as stored ("kausi2026.qop").
    QString TiedostonNimi() const;
    // True when `polku` names this session's database.
    bool OnSamaTietokanta(const QString& polku) const;

    // The open journal: its full table name ("pvk03_maaliskuu"), "" when none.
    QString PvkTaulu() const { return pvkTaulu_; }
    bool PvkAuki() const { return !pvkTaulu_.isEmpty(); }
    // Its serial ("03") and balance column names ("03_debet", "03_kredit").
    QString PvkSarja() const;
    QString DebetKentta() const;
    QString KreditKentta() const;
    // Makes `taulu` the open journal (its stored name is looked up without
    // regard to case) and sets gKkDebetKentta / gKkKreditKentta. Throws
    // TauluaEiLoydy when the period has no such journal.
    void AsetaPvk(const QString& taulu);
    // No journal open.
    void SuljePvk();

    // The journal window's current row: the key (hidden order column) of the
    // row the cursor stands on, or -1 on the new row after the last one.
    qint64 NykyinenRivi() const { return nykyinenRivi_; }
    void AsetaNykyinenRivi(qint64 avain) { nykyinenRivi_ = avain; }

    // Throws a Kielto (PaivitysEiMahdollinen, naming the journal) when the
    // journal is locked in "lukitus.oma". Every routine that writes a
    // journal calls this first.
    void VaadiKirjoitettava(const QString& taulu) const;
    bool OnLukittu(const QString& taulu) const;

    // Announcements; used by IstunnonTapahtuma.
    void Ilmoita(const Muutos& m);
    // A side of a row written through the row commit names an account the
    // chart lacks, so no month column took its amount: the balance marks of
    // the write are left behind (the month's missing accounts changed).
    void SaldoltaPuuttuiTili();

    // What this workstation knows of the open journal, for the voucher
    // number the journal window gives its new row at the end: its largest
    // row key and that last row's fields when the journal was opened here,
    // the rows this session appended since, the row it stored last
    // (appended or changed) and the number offered. Another workstation may
    // append or change rows meanwhile; the row's commit
    // (tositenumerot::VapaaNumero) tells its rows from these. Made anew when
    // a journal opens; the offer is set by MuistaAnnettuTositenumero.
    struct AnnettuNumero {
        QString taulu;
        qint64 alku = -1;
        QVariantList alkuRivi;  // the last row's fields then; empty when the journal was empty
        std::vector<std::pair<qint64, qint64>> omat;  // key ranges appended here since
        qint64 edellinen = -1;
        long nro = 0;
        bool Tunnettu(qint64 avain) const;
    };
    const AnnettuNumero& Annettu() const { return annettu_; }
    AnnettuNumero& Annettu() { return annettu_; }
    // Rows with the keys `ensimmainen`..`viimeinen` were appended to
    // `taulu` by this session.
    void OmatRivit(const QString& taulu, qint64 ensimmainen, qint64 viimeinen);
    // The row `avain` of `taulu` was changed by this session.
    void OmaMuutos(const QString& taulu, qint64 avain);

    // How far the account view (`ApuTilikartta`) lags behind the chart: its
    // figures, or its rows as well. The view is brought up to date when it
    // is read, so work that changes many months pays for it once. A rolled
    // back level may have undone an update of the view: the view is then
    // taken as lagging in full.
    enum class Nakyma { Ajan, Luvut, Rakenne };
    Nakyma NakymanTila() const { return nakyma_; }
    void AsetaNakymanTila(Nakyma tila) { nakyma_ = tila; }

signals:
    void muuttui(const Muutos& muutos);
    // The open journal changed ("" when none is open now).
    void pvkVaihtui(const QString& taulu);
    // The lock of a journal was set or cleared.
    void lukitusVaihtui(const QString& taulu, bool lukittu);

private:
    friend class IstunnonTapahtuma;
    void aloitaTaso(bool rivikirjoitus = false);
    void vahvistaTaso();
    void peruTaso();

    // Held while the session is open: another running copy that would
    // replace, restore, delete or convert the period sees it in use.
    std::unique_ptr<Kayttolukko> kaytto_;
    std::unique_ptr<Tietokanta> db_;
    QString polku_;
    QString pvkTaulu_;
    qint64 nykyinenRivi_ = -1;
    Nakyma nakyma_ = Nakyma::Rakenne;
    std::vector<std::vector<Muutos>> odottavat_;
    // The balance marks carried over the outermost transaction of a row write.
    std::unique_ptr<saldopaivitys::OmaKirjoitus> merkit_;
    AnnettuNumero annettu_;
};

// One transaction of the session: the database transaction (a savepoint when
// nested) and the changes to announce when the outermost one commits.
class IstunnonTapahtuma {
public:
    explicit IstunnonTapahtuma(Kirjanpitoistunto& istunto);
    // A row write that moves the open month's columns by the rows'
    // differences itself (the row commit). As the outermost transaction it
    // carries the marks that let the next printout skip the recompute over
    // its commit (saldopaivitys::OmaKirjoitus), so no writer pairs them by
    // hand; any other transaction leaves them behind.
    struct Rivikirjoitus {};
    IstunnonTapahtuma(Kirjanpitoistunto& istunto, Rivikirjoitus);
    ~IstunnonTapahtuma();
    void Ilmoita(const Muutos& m) { istunto_.Ilmoita(m); }
    void Vahvista();
    IstunnonTapahtuma(const IstunnonTapahtuma&) = delete;
    IstunnonTapahtuma& operator=(const IstunnonTapahtuma&) = delete;

private:
    Kirjanpitoistunto& istunto_;
    bool valmis_ = false;
};

// The program's one open session (nullptr when no period is open). The
// application shell sets it when it opens a period and clears it on leaving.
Kirjanpitoistunto* AvoinIstunto();
void AsetaAvoinIstunto(Kirjanpitoistunto* istunto);
// The open session; throws Virhe when no period is open.
Kirjanpitoistunto& Istunto();

// The connection to the database at `polku`: the session's own when the
// session has that database open, else a connection of its own (opened
// through the door to a company's files) for the lifetime of this object.
class Yhteys {
public:
    explicit Yhteys(const QString& polku);
    Tietokanta& db() { return oma_ ? *oma_ : *lainattu_; }
    Tietokanta* operator->() { return &db(); }

private:
    std::unique_ptr<Tietokanta> oma_;
    Tietokanta* lainattu_ = nullptr;
};

// Journal names: "pvk" + two-digit serial + "_" + display name.
bool OnkoPaivakirja(const QString& taulu);              // first three characters exactly "pvk"
QString PvkSarja(const QString& taulu);                 // characters 4 and 5: "03"
int PvkSarjaNumero(const QString& taulu);               // 3; 0 when not a number
QString PvkNayttonimi(const QString& taulu);            // without the first six characters
// The journal tables of a database ordered by serial (then name).
QStringList PaivakirjaTaulut(Tietokanta& db);
// The first journal table whose serial is `sarja`, or "".
QString PaivakirjaSarjalla(Tietokanta& db, int sarja);

// The journal lock: key = the period database's file name as stored + the
// serial as a plain number ("kausi2026.qop3"), in "lukitus.oma" of the
// company folder; "lukittu" means locked.
QString LukitusTiedosto();
QString LukitusAvain(const QString& tietokantaPolku, const QString& taulu);
bool OnkoPaivakirjaLukittu(const QString& tietokantaPolku, const QString& taulu);
void AsetaPaivakirjanLukitus(const QString& tietokantaPolku, const QString& taulu, bool lukittu);

// The company folder with the closing "/".
QString YritysKansioPolku();

// Runs `muutos` on the database at `polku` inside one transaction: through
// the open session (its announcements wait for the commit) when it has that
// database open, else on a connection of its own. `istunto` is null in the
// second case.
void MuutaTietokantaa(const QString& polku,
                      const std::function<void(Tietokanta& db, Kirjanpitoistunto* istunto)>& muutos);
