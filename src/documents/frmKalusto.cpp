/*
 * Collects what the fixed-asset schedule needs and prints it on paper or shows it as text. The
 * work has two stages: EtsiPoistot reads the account ranges and fills the grid with candidate
 * rows, the user marks the depreciation rows, and cmdOK_Click computes the schedule from the
 * marked ones. The stages share the parsed ranges, the candidates and a flag telling that a search
 * has succeeded. Grid row i stands for candidate i, so the two must be filled together and kept in
 * the same order.
 */
#include "documents/frmKalusto.h"

#include "common/sentit.h"
#include "documents/kalustotuloste.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "common/luvut.h"
#include "journal/tilinsaldot.h"
#include "platform/system/tyotiedostot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QString KalustoTiedosto() { return gTyoKansio + QStringLiteral("kalusto.oma"); }

namespace {
// Returns the widget it names, so creation and naming fit in one expression. The stored form
// settings go by these names, so a renamed control no longer finds its old value.
template <typename T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}
}  // namespace

frmKalusto::frmKalusto(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKalusto"));
    setWindowTitle(QStringLiteral("Tase-erittely: lisäykset ja vähennykset"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Otsikko"), this), 0, 0);
    txtOtsikko = Nimetty(new QLineEdit(this), "txtOtsikko");
    g->addWidget(txtOtsikko, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tilinumerot"), this), 1, 0);
    txtTilinumero = Nimetty(new QLineEdit(this), "txtTilinumero");
    g->addWidget(txtTilinumero, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("(esim. 1120-1122,1125,1127-1129)"), this), 1, 2);
    a->addLayout(g);
    // The box gets its layout here because `valinta` adds its buttons through r->layout(), which
    // would be null without it. Radio buttons exclude each other within one parent, so each box
    // holds a choice of its own.
    auto ryhma = [&](const char* nimi, const QString& otsikko) {
        auto* r = Nimetty(new QGroupBox(otsikko, this), nimi);
        new QVBoxLayout(r);
        a->addWidget(r);
        return r;
    };
    auto valinta = [](QGroupBox* r, const char* nimi, const QString& teksti) {
        auto* o = Nimetty(new QRadioButton(teksti, r), nimi);
        r->layout()->addWidget(o);
        return o;
    };
    QGroupBox* tava = ryhma("fraTava", QStringLiteral("Tilinavaus on tehty"));
    optTavaPaivakirjana = valinta(tava, "optTavaPaivakirjana", QStringLiteral("päiväkirjaksi"));
    optTavaKartassa = valinta(tava, "optTavaKartassa", QStringLiteral("tilinavaus-työvaiheessa tilikarttaan"));
    // Only a starting value, as is the choice of screen output below: se_LueFormi at the end of
    // the constructor can replace both with the stored ones.
    optTavaKartassa->setChecked(true);
    QGroupBox* kohde = ryhma("fraTulostetaan", QStringLiteral("Tulostetaan"));
    optPaperille = valinta(kohde, "optPaperille", QStringLiteral("Paperille"));
    optRuudulle = valinta(kohde, "optRuudulle", QStringLiteral("Ruudulle Muistioon"));
    optRuudulle->setChecked(true);
    cmdEtsiPoistot = Nimetty(new QPushButton(QStringLiteral("Etsi poistot"), this), "cmdEtsiPoistot");
    a->addWidget(cmdEtsiPoistot);
    a->addWidget(new QLabel(QStringLiteral("Mitkä seuraavista ovat poisto-tapahtumia? Valitse mustaamalla."), this));
    grdPoistot = Nimetty(new QTableWidget(this), "grdPoistot");
    grdPoistot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPoistot->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPoistot->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdPoistot->setColumnCount(6);
    // The journal grid's captions of the same fields.
    grdPoistot->setHorizontalHeaderLabels({QStringLiteral("Tosno"), QStringLiteral("Päivämäärä"),
                                           QStringLiteral("Selite 1"), QStringLiteral("Debet"),
                                           QStringLiteral("Kredit"), QStringLiteral("Summa")});
    // The columns fit the window: the account columns hold short numbers and
    // take half the default width, the number, the date and the amount as
    // much as their caption and a long value need, and the explanation the
    // rest of the width.
    QHeaderView* otsake = grdPoistot->horizontalHeader();
    for (const int sarake : {3, 4})
        grdPoistot->setColumnWidth(sarake, otsake->defaultSectionSize() / 2);
    const std::pair<int, QString> mitat[] = {
        {0, QStringLiteral("99999")}, {1, QStringLiteral("31.12.2026")}, {5, QStringLiteral("99 999 999,99")}};
    // The wider of the caption's hint and the sample text plus 12 pixels wins. With a hint of 60
    // and a sample 45 wide, the column becomes max(60, 57) = 60.
    for (const auto& [sarake, pisin] : mitat)
        grdPoistot->setColumnWidth(sarake, std::max(otsake->sectionSizeHint(sarake),
                                                    grdPoistot->fontMetrics().horizontalAdvance(pisin) + 12));
    otsake->setSectionResizeMode(2, QHeaderView::Stretch);
    a->addWidget(grdPoistot, 1);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdEtsiPoistot, &QPushButton::clicked, this, &frmKalusto::EtsiPoistot);
    connect(cmdOK, &QPushButton::clicked, this, &frmKalusto::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmKalusto::cmdPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmKalusto"));
    // Runs last, when every control exists and has its name and default, so that stored values
    // override the defaults.
    se_LueFormi(KalustoTiedosto(), this);
}

bool frmKalusto::EtsiPoistot()
{
    // Turns true only at the end of the guarded block, so an early return and an interrupted
    // search both report false.
    bool ok = false;
    Suojaa(6421, QString(), QStringLiteral("EtsiPoistot"), [&] {
        // The ranges are parsed before the hourglass appears and before any member changes. Text
        // that does not parse therefore leaves the earlier candidates and the grid as they were.
        const auto valit = LuoTilivaliTaulukkoKalusto(txtTilinumero->text());
        if (!valit) {
            MsgBox(KalustoVaalivirhe(txtTilinumero->text()), vbOKOnly);
            return;
        }
        Tiimalasi tiimalasi;
        int tileja = 0;
        std::vector<KalustoRivi> ehdokkaat =
            EtsiKalustonPoistot(Istunto().db(), *valit, optTavaPaivakirjana->isChecked(), &tileja);
        // The ranges were well formed but matched no account of the chart. This differs from
        // accounts without candidate rows, which is a successful search with an empty grid.
        if (tileja == 0) {
            // The ordinary pointer is brought back first, so the message is not shown under an
            // hourglass.
            PalautaOsoitin();
            MsgBox(KielelleRuu(QStringLiteral("Tilinumerot-kohdan määrittely ei sisällä yhtään tilikartan tiliä")),
                   vbOKOnly);
            return;
        }
        // The results of the search are taken over only here, after both checks have passed.
        // cmdOK_Click relies on valit_ and ehdokkaat_ coming from the same search.
        valit_ = *valit;
        ehdokkaat_ = std::move(ehdokkaat);
        haettu_ = true;
        grdPoistot->clearContents();
        grdPoistot->setRowCount(int(ehdokkaat_.size()));
        // Journal fields in the order of the grid's first five columns. The sum is left out
        // because it needs its own formatting and alignment.
        const int kentat[] = {kTositenumero, kPaivamaara, kSelite1, kDebet, kKredit};
        for (int i = 0; i < int(ehdokkaat_.size()); ++i) {
            const PvkRivi& r = ehdokkaat_[size_t(i)].rivi;
            for (int c = 0; c < 5; ++c)
                grdPoistot->setItem(i, c, new QTableWidgetItem(ArvoTekstiksi(r[size_t(kentat[c])])));
            // A null sum gives an empty cell instead of a zero. Others go through whole cents
            // before formatting: 1234.5 becomes 123450 cents and is shown from 1234.50.
            auto* summa = new QTableWidgetItem(
                r[kSumma].isNull() ? QString() : RahaTekstiRyhmiteltyna(double(SentitKaksDes(SoluEuroina(r[kSumma]))) / 100.0));
            summa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdPoistot->setItem(i, 5, summa);
        }
        ok = true;
    });
    PalautaOsoitin();
    return ok;
}

void frmKalusto::cmdOK_Click()
{
    // The first OK without a search only runs the search and returns, since the user must see the
    // rows before marking them. The next OK does the schedule.
    if (!haettu_) {
        MsgBox(KielelleRuu(QStringLiteral("Etsitään vielä poistotapahtumat. Merkitse mustaamalla taulukkoon.")),
               vbOKOnly);
        EtsiPoistot();
        return;
    }
    // Saved before the output starts, so the fields are remembered even if the user backs out of
    // printing or the schedule fails.
    se_TallennaFormi(KalustoTiedosto(), this);
    const bool paperille = optPaperille->isChecked();
    if (paperille && !fe_AloitaTulostus()) return;
    // Set as the last step of the guarded block; the lines after it use this to tell a finished
    // schedule from an interrupted one.
    bool valmis = false;
    Suojaa(6420, QString(), QStringLiteral("KalustoTaseErittely"), [&] {
        Tiimalasi tiimalasi;
        std::vector<KalustoRivi> merkityt;
        // The row number is the index of the candidate, which holds because the grid is filled in
        // the vector's order and sorting is not enabled. The bound check keeps a row without a
        // candidate from reading past the vector.
        for (const QModelIndex& i : grdPoistot->selectionModel()->selectedRows())
            if (i.row() < int(ehdokkaat_.size())) merkityt.push_back(ehdokkaat_[size_t(i.row())]);
        Tietokanta& db = Istunto().db();
        const KalustoLuvut l = KalustoTaseErittely(db, valit_, optTavaPaivakirjana->isChecked(), merkityt);
        // Only a notice: the schedule is still output with the figures that were computed.
        if (l.loytymaton) MsgBox(KielelleRuu(QStringLiteral("Sisäinen virhe: ei löydy poistotapahtumaa.")), vbOKOnly);
        const QString tilit = txtTilinumero->text();
        const QVariant nimi =
            db.Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ?"), {tilit});
        // The whole field is compared with one account number, so "1120" can give a name but
        // "1120-1122" matches no account and leaves tilinNimi empty. The count is asked separately
        // because a null name alone would not tell a nameless account from a missing one.
        const bool yksi = db.Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinumero = ?"), {tilit}).toInt() > 0;
        const std::optional<QString> tilinNimi = yksi ? std::optional<QString>(nimi.toString()) : std::nullopt;
        if (paperille) {
            KalustoPaperille(l, txtOtsikko->text(), tilit, tilinNimi, PvkSarakkeetNyt());
        } else {
            OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~kalruu.tmp"));
            KirjoitaTeksti(tyo.Polku(), KalustoRuututeksti(l, txtOtsikko->text(), tilit, tilinNimi, PvkSarakkeetNyt(),
                                                           LeikeDesimaalimerkki()));
            PalautaOsoitin();
            // The temporary file's ownership moves to the viewer routine, so `tyo` must not be
            // used after this.
            se_NaytaTyotiedostoMuistiossa(std::move(tyo));
        }
        valmis = true;
    });
    PalautaOsoitin();
    // A schedule interrupted halfway may leave the print job open; it is ended here as failed. The
    // screen route has no job to end.
    if (!valmis && paperille && Printer().TyoAuki()) Printer().LopetaVirheeseen();
    // After a failure the dialog stays open with its marks, so the user can try again.
    if (valmis) Hyvaksy();
}

void frmKalusto::cmdPeruuta_Click() { Peru(); }
