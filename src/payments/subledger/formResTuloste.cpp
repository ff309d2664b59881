/*
 * Shows ledger lines in an editable table as a modal window and returns whether the user went on.
 * NaytaReskontra works directly on the caller's Reskontrapaivitys, while NaytaReskontra2 loads one
 * account's table into the form's own copy and writes changed rows back after the window closes.
 * Both set p_, tk_ and paivitys_ before Nayta, and the handlers choose by them: a non-null tk_
 * means the single-account view with its totals and general sort. Edits, sorting, inserting and
 * deleting change the rows behind p_, and the model's signals mark the list as changed.
 */
#include "payments/subledger/formResTuloste.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "journal/formAakkosKentta.h"
#include "journal/pvkrivi.h"
#include "payments/subledger/reskontralista.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The list on screen as a table: the cell texts and the storing of an edit
// are those of the list routines.
class ReskontraMalli : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Borrowed, not owned; Nayta sets it before each showing. While it is null the table has no
    // rows.
    Reskontrapaivitys* p = nullptr;

    // To be called after the list routines have changed rows behind the model's back. The reset
    // makes the view read everything again, but it also drops the current cell and sets muutettu_
    // through modelReset.
    void Paivita()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& i = {}) const override
    {
        // A valid parent means a question about the children of a cell, which a flat table does
        // not have.
        return i.isValid() || !p ? 0 : int(NakyvaLista(*p).size());
    }
    int columnCount(const QModelIndex& i = {}) const override { return i.isValid() ? 0 : 10; }
    QVariant data(const QModelIndex& i, int rooli) const override
    {
        // Alignment does not depend on the rows, so it is answered before the check of p.
        if (rooli == Qt::TextAlignmentRole && (i.column() == 0 || i.column() == 9))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (!p || (rooli != Qt::DisplayRole && rooli != Qt::EditRole))
            return {};
        if (rooli == Qt::DisplayRole || i.column() != 9)
            return GetUserData(*p, i.row(), i.column());
        // Editing an amount starts from the grouped money text.
        const auto& lista = NakyvaLista(*p);
        // An amount that is missing starts the edit as zero.
        return RahaTekstiRyhmiteltyna(lista[size_t(i.row())].Summa.value_or(0));
    }
    QVariant headerData(int osa, Qt::Orientation suunta, int rooli) const override
    {
        if (suunta == Qt::Horizontal && rooli == Qt::DisplayRole)
            return ReskontralistanOtsikot().value(osa);
        // Row headers stay blank; the base class would number the rows.
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& i, const QVariant& arvo, int rooli) override
    {
        // ResKirjoitaSolu decides whether the text is accepted. On false no signal is sent, so the
        // list is not marked as changed.
        if (!p || rooli != Qt::EditRole || !ResKirjoitaSolu(*p, i.row(), i.column(), arvo.toString()))
            return false;
        // The whole row is reported, not just the edited cell, so other cells are redrawn if
        // storing the value altered them.
        emit dataChanged(index(i.row(), 0), index(i.row(), 9));
        return true;
    }
};

formResTuloste::formResTuloste(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formResTuloste"));
    setWindowTitle(QStringLiteral("Saldoreskontra"));
    resize(1000, 560);
    auto* valikot = new QMenuBar(this);
    menuTiedosto = valikot->addMenu(QStringLiteral("&Tiedosto"));
    menuTiedosto->addAction(QStringLiteral("&Tallenna nimellä..."), this, &formResTuloste::menuTiedostoTallenna_Click);
    menuMuokkaa = valikot->addMenu(QStringLiteral("&Muokkaa"));
    menuMuokkaa->addAction(QStringLiteral("&Poista"), this, &formResTuloste::menuMuokkaaPoista_Click);
    menuMuokkaa->addAction(QStringLiteral("&Lisää "), this, &formResTuloste::menuMuokkaaLisaa_Click);
    const char* jarjestykset[] = {"&Aakkosta laskunnumeron mukaan", "Aakkosta selite&1:n mukaan",
                                  "Aakkosta selite&2:n mukaan"};
    // The position in the array is also the sort order given to ResAakkosta, so the texts cannot
    // be reordered alone. `k` is captured by value because the loop variable is gone when the
    // action is chosen.
    for (int k = 0; k < 3; ++k)
        jarjestykset_ << menuMuokkaa->addAction(QString::fromUtf8(jarjestykset[k]), this, [this, k] {
            if (!p_)
                return;
            Tiimalasi t;
            ResAakkosta(*p_, k);
            malli_->Paivita();
        });

    // The sort for the single-account view; Nayta shows either this or the three fixed orders.
    jarjesta_ = menuMuokkaa->addAction(QStringLiteral("&Järjestä..."), this, &formResTuloste::mnuMuokkaaAakkosta_Click);

    lablTyyppi = new QLabel(this);
    lablTyyppi->setObjectName(QStringLiteral("lablTyyppi"));
    lblTili = new QLabel(this);
    lblTili->setObjectName(QStringLiteral("lblTili"));
    pnlDebet = new QLabel(this);
    pnlKredit = new QLabel(this);
    pnlSaldo = new QLabel(this);
    gridReskontra = new QTableView(this);
    gridReskontra->setObjectName(QStringLiteral("gridReskontra"));
    malli_ = new ReskontraMalli(this);
    gridReskontra->setModel(malli_);
    // Cell edits arrive as dataChanged; sorting, inserting and deleting end in a model reset.
    // Together the two connections catch every change that the write-back in NaytaReskontra2 must
    // store.
    connect(malli_, &QAbstractItemModel::dataChanged, this, [this] { muutettu_ = true; });
    connect(malli_, &QAbstractItemModel::modelReset, this, [this] { muutettu_ = true; });
    gridReskontra->verticalHeader()->setDefaultSectionSize(gridReskontra->fontMetrics().height() + 4);
    // Widths for the ten columns in average characters of the grid's font: with an average of 7
    // pixels, the sixth column gets 24 * 7 = 168 pixels.
    const int leveydet[] = {9, 14, 6, 7, 10, 24, 16, 9, 9, 14};  // characters
    for (int i = 0; i < 10; ++i)
        gridReskontra->setColumnWidth(i, leveydet[i] * gridReskontra->fontMetrics().averageCharWidth());

    auto* ylaosa = new QHBoxLayout;
    ylaosa->addWidget(lablTyyppi);
    ylaosa->addStretch();
    ylaosa->addWidget(lblTili);
    ylaosa->addWidget(pnlDebet);
    ylaosa->addWidget(pnlKredit);
    ylaosa->addWidget(pnlSaldo);
    auto* napit = new QHBoxLayout;
    napit->addStretch();
    cmndLeike = RivinNappi(this, napit, QStringLiteral("cmndLeike"), QStringLiteral("&Leikepöydälle"));
    cmndPaperille = RivinNappi(this, napit, QStringLiteral("cmndPaperille"), QStringLiteral("&Paperille"));
    cmndKeskeyta = RivinNappi(this, napit, QStringLiteral("cmndKeskeyta"), QStringLiteral("&Keskeytä"));
    cmndJatka = RivinNappi(this, napit, QStringLiteral("cmndJatka"), QStringLiteral("&Jatka"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->setMenuBar(valikot);
    asettelu->addLayout(ylaosa);
    asettelu->addWidget(gridReskontra, 1);
    asettelu->addLayout(napit);
    connect(cmndJatka, &QPushButton::clicked, this, &formResTuloste::cmndJatka_Click);
    connect(cmndKeskeyta, &QPushButton::clicked, this, &formResTuloste::cmndKeskeyta_Click);
    connect(cmndLeike, &QPushButton::clicked, this, &formResTuloste::cmndLeike_Click);
    connect(cmndPaperille, &QPushButton::clicked, this, &formResTuloste::cmndPaperille_Click);
    // Called when all widgets and menus have their texts. The debug suffix is added to the title
    // only afterwards, so KielelleFormi handles the plain title.
    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formResTuloste"));
}

// The common last step of both views; p_, tk_ and paivitys_ must be set before it.
bool formResTuloste::Nayta(const QString& otsikko, bool valikot)
{
    malli_->p = p_;
    malli_->Paivita();
    // Must follow Paivita, whose reset has just set the flag; in the other order an untouched list
    // would count as changed.
    muutettu_ = false;
    lablTyyppi->setText(otsikko);
    // A menu's entry in the bar is its menuAction; hiding the QMenu itself would only close the
    // popup.
    menuTiedosto->menuAction()->setVisible(valikot);
    menuMuokkaa->menuAction()->setVisible(valikot);
    for (QAction* a : jarjestykset_)
        a->setVisible(!tk_);
    jarjesta_->setVisible(tk_ != nullptr);
    PaivitaSummat();
    // Modal, so the lines below run only after the window has closed.
    Show(vbModal);
    // Closing the window by its frame stops the update like "&Keskeytä".
    return gPeruttu == 0;
}

bool formResTuloste::NaytaReskontra(Reskontrapaivitys& p)
{
    // A null tk_ marks the view of the caller's own list. The edits land in `p` itself, so nothing
    // is written back afterwards.
    tk_ = nullptr;
    p_ = &p;
    const bool paivitys = p.gResLista == QStringLiteral("päivitys");
    paivitys_ = paivitys;
    // Any name other than the three tested gets the title of the closing list.
    const QString otsikko = p.gResLista == QStringLiteral("alkava")   ? QStringLiteral("Alkava lista")
                            : p.gResLista == QStringLiteral("lisätty") ? QStringLiteral("Lisäytynyt lista")
                            : paivitys                                 ? QStringLiteral("Päivityslista")
                                                                       : QStringLiteral("Päättävä lista");
    // The totals concern one account and PaivitaSummat does not fill them without tk_.
    lblTili->hide();
    pnlDebet->hide();
    pnlKredit->hide();
    pnlSaldo->hide();
    return Nayta(KielellePap(otsikko), !paivitys);
}

bool formResTuloste::NaytaReskontra2(Tietokanta& tk, const QString& lista)
{
    tk_ = &tk;
    const bool paivitys = lista == QStringLiteral("päivitys");
    paivitys_ = paivitys;
    // "alkava" and "lisätty" have no table of their own here: every name but "päivitys" and
    // "päättävä" uses kResTaulu.
    taulu_ = paivitys ? kResPaivitysTaulu : lista == QStringLiteral("päättävä") ? kResPaattavaTaulu : kResTaulu;
    // Starts from an empty structure so that nothing of an earlier showing, such as its stop flag
    // or print title, is carried over.
    oma_ = Reskontrapaivitys{};
    // `tili` must be set before the call: it goes into the list here, and the totals and the
    // printing compare accounts with it.
    oma_.gResTilit = tili;
    oma_.gResLista = lista == QStringLiteral("päivitys") ? QStringLiteral("taulu") : lista;  // stored fields as they are
    oma_.gResLaskut = ResTaulunRivit(tk, taulu_);
    p_ = &oma_;
    const QString otsikko = lista == QStringLiteral("alkava")   ? QStringLiteral("Alkava lista")
                            : lista == QStringLiteral("lisätty") ? QStringLiteral("Lisäytynyt lista")
                            : paivitys                           ? QStringLiteral("Päivityslista")
                                                                 : QStringLiteral("Päättävä lista");
    lblTili->setVisible(!paivitys);
    pnlDebet->setVisible(!paivitys);
    pnlKredit->setVisible(!paivitys);
    pnlSaldo->setVisible(!paivitys);
    const bool jatka = Nayta(KielelleRuu(otsikko), !paivitys);
    // The edits go back into the table, which the next steps read.
    Suojaa(945, QString(), QStringLiteral("cmndJatka_Click"), [&] {
        if (!muutettu_)
            return;
        // One transaction covers the delete and all inserts, so the emptied table is not committed
        // without its new rows.
        Tapahtuma t(tk);
        // Replacing everything stores edits, removals, additions and a new order alike, with no
        // need to match rows to their old versions.
        tk.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu_)));
        // The order column gets 1024, 2048, 3072 and so on in list order, so a reader sorting by
        // it sees the rows as they were on screen, with free values between neighbours.
        qint64 avain = 1024;
        for (const ReskontraRivi& r : oma_.gResLaskut) {
            // A missing voucher number or amount is bound as NULL, which keeps it distinct from a
            // real zero.
            tk.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                      "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, %2) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(Lainaa(taulu_), Lainaa(kRivijarjestys)),
                       {r.Tositenumero ? QVariant(*r.Tositenumero) : QVariant(), r.Paivamaara, r.Tositelaji,
                        r.Kustannuspaikka, r.Laskunnumero, r.Selite1, r.Selite2, r.Debet, r.Kredit,
                        r.Summa ? QVariant(*r.Summa) : QVariant(), avain});
            avain += 1024;
        }
        t.Vahvista();
    });
    // The handlers test p_ first, so after this they do nothing until the next showing.
    p_ = nullptr;
    return jatka;
}

// Sums the rows in memory, not the table in the database. With 150 on the debit side and 40 on the
// credit side the balance is 110.
void formResTuloste::PaivitaSummat()
{
    if (!tk_ || !p_)
        return;
    double debet = 0, kredit = 0;
    for (const ReskontraRivi& r : p_->gResLaskut) {
        if (r.Debet == tili)
            debet += r.Summa.value_or(0);
        // Not an else: a row with the account on both sides goes into both sums and leaves the
        // balance as it was.
        if (r.Kredit == tili)
            kredit += r.Summa.value_or(0);
    }
    lblTili->setText(KielelleRuu(QStringLiteral("Tilin")) + QLatin1Char(' ') + tili);
    pnlDebet->setText(KielelleRuu(QStringLiteral("Debet:")) + QLatin1Char(' ') + RahaTekstiRyhmiteltyna(debet));
    pnlKredit->setText(KielelleRuu(QStringLiteral("Kredit:")) + QLatin1Char(' ') + RahaTekstiRyhmiteltyna(kredit));
    pnlSaldo->setText(KielelleRuu(QStringLiteral("Saldo:")) + QLatin1Char(' ') +
                      RahaTekstiRyhmiteltyna(debet - kredit));
}

void formResTuloste::Ilmoitus(const QString& teksti)
{
    MsgBox(teksti, vbInformation);
}

// Gives an empty string when no name was chosen, when the chosen file may not be opened and when
// an exception was caught; the caller then just stops.
QString formResTuloste::Tallennusnimi(const ReskontranLaji& l)
{
    QString nimi;
    Suojaa(205, QString(), QStringLiteral("TallennaReskontra"), [&] {
        // The filter's description is cut before " (", so "Teksti (*.txt)" is passed as "Teksti".
        // Without that mark indexOf gives -1 and left returns the whole text.
        nimi = fe_TallennaNimella(gYritysKansio, KielelleRuu(l.tallennusOtsikko),
                                  KielelleRuu(l.suodatin.left(l.suodatin.indexOf(QStringLiteral(" (")))), l.paate);
        if (!nimi.isEmpty() && !SaakoAvataYrityksenTiedoston(nimi)) nimi.clear();
    });
    return nimi;
}

void formResTuloste::cmndJatka_Click()
{
    Suojaa(945, QString(), QStringLiteral("cmndJatka_Click"), [&] { Hyvaksy(); });
}

void formResTuloste::cmndKeskeyta_Click()
{
    Suojaa(946, QString(), QStringLiteral("cmndKeskeyta_Click"), [&] {
        // The flag is set before the window closes, so a caller whose list is shown can see the
        // stop in its own structure.
        if (p_)
            p_->gResKeskeytys = true;
        Peru();
    });
}

void formResTuloste::cmndLeike_Click()
{
    if (!p_)
        return;
    const std::vector<ReskontraRivi>& rivit = NakyvaLista(*p_);
    // Set only by the update list's routine. Other lists leave it false and no notice about the
    // limit appears.
    bool katkesi = false;
    // The single-account update list stops after some 64000 characters, as it always has.
    const QString teksti = paivitys_ ? PaivityslistaLeikkeeksi(rivit, tk_ ? 64000 : 0, &katkesi) : ListaLeikkeeksi(rivit);
    // The notice comes before the hourglass is created; the shortened text is copied all the same.
    if (katkesi)
        MsgBox(KielelleRuu(QStringLiteral("Leikepöydälle mahtui vain noin 64000 merkkiä.")), vbOKOnly);
    Tiimalasi t;
    se_TekstiLeikepoydalle(teksti);
}

void formResTuloste::mnuMuokkaaAakkosta_Click()
{
    Suojaa(7777, QStringLiteral("restulo2"), QStringLiteral("mnuMuokkaaAakkosta_Click"), [&] {
        if (!p_)
            return;
        {
            // The inner block destroys the dialog before the sorting starts. Its choices come back
            // in the global sort fields and orders, and a cancel in gPeruttu leaves the list as it
            // was.
            formAakkosKentta valinta(PvkKenttaNimet().mid(0, 10), this);
            valinta.Show(vbModal);
            if (gPeruttu)
                return;
        }
        Tiimalasi t;
        if (!ResJarjesta2(p_->gResLaskut, gJarjestysKentta1, gJarjestys1, gJarjestysKentta2, gJarjestys2))
            MsgBox(KielelleRuu(QStringLiteral("En voi järjestää päivämäärän mukaan, koska en tunnista päivämääriä. "
                                              "Haluaisin niiden olevan muotoa 20.3.2002")),
                   vbOKOnly);
        // Runs also after the message about dates, so the view shows whatever order the rows have
        // then.
        malli_->Paivita();
    });
}

void formResTuloste::cmndPaperille_Click()
{
    Suojaa(947, QString(), QStringLiteral("cmndPaperille_Click"), [&] {
        if (!p_)
            return;
        p_->gResOtsikko.clear();  // the header asks for the title again
        if (paivitys_) {
            TulostaPaivityslista(NakyvaLista(*p_), otsikkotiedot, p_->gResOtsikko);
            return;
        }
        const Reskontrapaivitys& p = *p_;
        const bool yksiTili = tk_ != nullptr;
        // The callback tells whether a debit account belongs to the printed ledger: the one
        // account in the single-account view, otherwise any account within the list's ranges.
        TulostaReskontra(p.gResLaskut, p.gResLista, otsikkotiedot, p_->gResOtsikko, [&](const QString& debet) {
            return yksiTili ? debet == tili : KuuluuTilivaleille(p, debet);
        });
    });
}

void formResTuloste::menuTiedostoTallenna_Click()
{
    Suojaa(954, QString(), QStringLiteral("menuTiedostoTallenna_Click"), [&] {
        if (!p_)
            return;
        const QString nimi = Tallennusnimi(ReskontranLajinTiedot(laji));
        if (nimi.isEmpty())
            return;
        Tiimalasi t;
        // Takes all rows of gResLaskut; the menu leading here is hidden on an update list. The
        // single-account view writes its amounts in the grouped form.
        KirjoitaReskontratiedosto(nimi, p_->gResLaskut, tk_ ? Summamuoto::Ryhmitelty : Summamuoto::Leike);
    });
}

void formResTuloste::menuMuokkaaPoista_Click()
{
    if (!p_)
        return;
    // With no current cell the row is -1, which is passed on as such. The result is the row to
    // select next, negative when there is none.
    const int rivi = ResPoistaRivi(*p_, gridReskontra->currentIndex().row());
    // Read before the reset, which clears the current cell; -1 becomes the first column.
    const int sarake = std::max(0, gridReskontra->currentIndex().column());
    malli_->Paivita();
    // A removed row may have carried an amount, so the totals are counted again.
    PaivitaSummat();
    if (rivi >= 0)
        gridReskontra->setCurrentIndex(malli_->index(rivi, sarake));
}

void formResTuloste::menuMuokkaaLisaa_Click()
{
    if (!p_)
        return;
    const int rivi = ResLisaaRivi(*p_, gridReskontra->currentIndex().row());
    malli_->Paivita();
    // The index is made after the reset, since older ones are invalid by then. The cursor goes to
    // the first column of the row that ResLisaaRivi returned.
    if (rivi >= 0)
        gridReskontra->setCurrentIndex(malli_->index(rivi, 0));
}
