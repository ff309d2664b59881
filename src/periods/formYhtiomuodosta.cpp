/*
 * Builds the dialog that creates an accounting period from a company form's model chart and model
 * statement frame. Choosing a company form refills two year lists, which keep the same row order
 * as the member lists behind them. Kausi gathers the chosen rows and typed fields into one
 * MalliKausi, which the create button has checked, turned into a period and then handed over by
 * its path. The template viewer works the other way: it starts from the current choice, and its
 * result is put back into the lists.
 */
#include "periods/formYhtiomuodosta.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "periods/formLuoTilikausi.h"
#include "periods/formYritysluettelo.h"
#include "periods/tilipuitteistot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"

#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

formYhtiomuodosta::formYhtiomuodosta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formYhtiomuodosta"));
    setWindowTitle(QStringLiteral("Luo tilikausi"));
    auto* v = new QVBoxLayout(this);
    auto* listat = new QGridLayout;
    const auto lista = [&](QListWidget*& l, const char* nimi, const char* otsikko, int sarake) {
        listat->addWidget(new QLabel(QString::fromUtf8(otsikko), this), 0, sarake);
        l = LuoKontrolli<QListWidget>(this, QString::fromLatin1(nimi));
        listat->addWidget(l, 1, sarake);
    };
    lista(listYhtiomuoto, "listYhtiomuoto", "Yhtiömuoto", 0);
    lista(listTkaVuosi, "listTkaVuosi", "Tilikartan vuosimalli", 1);
    lista(listWtrVuosi, "listWtrVuosi", "Tilinpäätösrungon vuosimalli", 2);
    v->addLayout(listat);
    auto* g = new QGridLayout;
    int rivi = 0;
    // The name given here is also the key by which cmndLuo_Click finds a field to focus, so it
    // must match the names TarkistaMalliKausi returns. rivi moves down one grid row for each
    // field.
    const auto kentta = [&](QLineEdit*& e, const char* nimi, const char* otsikko) {
        e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(nimi));
        g->addWidget(new QLabel(QString::fromUtf8(otsikko), this), rivi, 0);
        g->addWidget(e, rivi++, 1);
    };
    kentta(textYrityksenNimi, "textYrityksenNimi", "Yrityksen nimi");
    kentta(textTilikausi, "textTilikausi", "Tilikausi");
    lablHakemisto = LuoKontrolli<QLabel>(this, QStringLiteral("lablHakemisto"));
    g->addWidget(lablHakemisto, rivi++, 0, 1, 2);
    kentta(textTiedostonNimi, "textTiedostonNimi", "Tiedoston nimi");
    kentta(textUusiRunko, "textUusiRunko", "Tilinpäätösrunko tallennetaan nimelle");
    kentta(textEkanPvknNimi, "textEkanPvknNimi", "Ensimmäisen päiväkirjan nimi");
    v->addLayout(g);
    auto* napit = new QHBoxLayout;
    cmdKatseleTilipuitteistoja = RivinNappi(this, napit, QStringLiteral("cmdKatseleTilipuitteistoja"),
                                            QStringLiteral("Katsele tilipuitteistoja..."));
    cmdKatseleTilipuitteistoja->setEnabled(OnTilipuitteistojenKatselija());
    cmdAvaaTilipuitteistotNettisivu = RivinNappi(this, napit, QStringLiteral("cmdAvaaTilipuitteistotNettisivu"),
                                                 QStringLiteral("Avaa tilipuitteistot nettisivu"));
    napit->addStretch(1);
    cmndLuo = RivinNappi(this, napit, QStringLiteral("cmndLuo"), QStringLiteral("&Luo!"));
    cmndLuo->setDefault(true);
    cmndPeruuta = RivinNappi(this, napit, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    v->addLayout(napit);
    // Connected before the company forms are added: setCurrentRow(0) further down then runs
    // listYhtiomuoto_Click, which fills both year lists for the first form.
    connect(listYhtiomuoto, &QListWidget::currentRowChanged, this, [this] { listYhtiomuoto_Click(); });
    connect(cmndLuo, &QPushButton::clicked, this, &formYhtiomuodosta::cmndLuo_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdKatseleTilipuitteistoja, &QPushButton::clicked, this, &formYhtiomuodosta::cmdKatseleTilipuitteistoja_Click);
    connect(cmdAvaaTilipuitteistotNettisivu, &QPushButton::clicked, this,
            [] { se_AvaaUrl(fe_NettiOsoite(nettiosoite::Tukisivusto) + QStringLiteral("/kayttajalle/tilikartat/")); });

    textYrityksenNimi->setText(gYrityksenNimi);
    muodot_ = ListaaYhtiomuodot(gJuurenPolku);
    for (const Yhtiomuoto& m : muodot_)
        listYhtiomuoto->addItem(m.nimi);
    if (!muodot_.isEmpty())
        listYhtiomuoto->setCurrentRow(0);
    const int vuosi = QDate::currentDate().year();
    textTiedostonNimi->setText(MallinTiedostoehdotus(gYritysKansio, vuosi));
    textUusiRunko->setText(MallinRunkoehdotus(gYritysKansio, vuosi));
    // When the period list is loaded and has a usable row, the company name stored in that period
    // replaces gYrityksenNimi. An incomplete row is passed over, and a file that fails to open or
    // has no OmatTiedot row leaves the earlier name. A failure is no obstacle here, as the name is
    // only a suggestion the user can edit.
    if (auto* w = qobject_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo")))) {
        TilikausiRivi r;
        if (w->ValittuRivi(r) && !r.epataydellinen) {
            try {
                auto db = Tietokanta::Avaa(gYritysKansio + QLatin1Char('/') + r.sarakkeet[sarTiedosto], true);
                const auto rivit = db->Rivit(QStringLiteral("SELECT YrityksenNimi FROM OmatTiedot LIMIT 1"));
                if (!rivit.empty())
                    textYrityksenNimi->setText(rivit[0].value(0).toString());
            } catch (const Virhe&) {
            }
        }
    }
    lablHakemisto->setText(QStringLiteral("Uuden tiedoston nimi:     ") + gYritysKansio + QLatin1Char('/'));
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formYhtiomuodosta"));
}

// Rebuilds both year lists for the chosen company form. tka_ and wtr_ are emptied together with
// the widgets, so a row number cannot pick a model of the previous form; with no valid row, all
// four stay empty.
void formYhtiomuodosta::listYhtiomuoto_Click()
{
    const int i = listYhtiomuoto->currentRow();
    listTkaVuosi->clear();
    listWtrVuosi->clear();
    tka_.clear();
    wtr_.clear();
    if (i < 0 || i >= muodot_.size())
        return;
    tka_ = TkaVuodet(gJuurenPolku, muodot_[i].koodi);
    wtr_ = WtrVuodet(gJuurenPolku, muodot_[i].koodi);
    for (const Vuosimalli& m : tka_)
        listTkaVuosi->addItem(m.teksti);
    for (const Vuosimalli& m : wtr_)
        listWtrVuosi->addItem(m.teksti);
    listTkaVuosi->setCurrentRow(TkaEsivalinta(tka_));
    listWtrVuosi->setCurrentRow(WtrEsivalinta(wtr_));
}

// Copies the state of the dialog by value, so the result does not change with later edits. A year
// list without a valid row leaves m.tka or m.wtr empty instead of holding the bare root path, and
// the two callers thus see that nothing is chosen. The texts are taken as typed, without trimming.
MalliKausi formYhtiomuodosta::Kausi() const
{
    MalliKausi m;
    m.kansio = gYritysKansio;
    m.tiedosto = textTiedostonNimi->text();
    m.yritys = textYrityksenNimi->text();
    m.kausi = textTilikausi->text();
    m.uusiRunko = textUusiRunko->text();
    m.ekaPaivakirja = textEkanPvknNimi->text();
    if (QListWidgetItem* it = listYhtiomuoto->currentItem())
        m.muoto = it->text();
    const int t = listTkaVuosi->currentRow(), w = listWtrVuosi->currentRow();
    if (t >= 0 && t < tka_.size())
        m.tka = gJuurenPolku + tka_[t].tiedosto;
    if (w >= 0 && w < wtr_.size())
        m.wtr = gJuurenPolku + wtr_[w].tiedosto;
    return m;
}

void formYhtiomuodosta::cmndLuo_Click()
{
    Suojaa(6404, QStringLiteral("formYhtiomuodosta"), QStringLiteral("cmndLuo_Click"), [&] {
        const MalliKausi m = Kausi();
        bool korvaa = false;
        // The result is the name of the control to correct, or nothing when the data is accepted.
        // On a refusal the dialog stays as it was, with the focus on that control. korvaa goes on
        // to the creation below.
        if (const auto kentta = TarkistaMalliKausi(m, korvaa)) {
            if (auto* w = Kontrolli<QWidget>(this, *kentta))
                w->setFocus();
            return;
        }
        bool ok = false;
        {
            // The inner block ends the Tiimalasi as soon as creation returns, before the result is
            // handled.
            Tiimalasi t;
            ok = LuoTilikausiMallista(m, korvaa);
        }
        if (!ok)
            return;
        // Set only after a successful creation, so Luotu() stays false after a cancel or a failed
        // attempt. m is a separate copy, so its path and journal name can still be used after
        // Hyvaksy.
        luotu_ = true;
        Hyvaksy();
        LuovutaUusiTilikausi(m.Polku(), m.ekaPaivakirja.trimmed());
    });
}

void formYhtiomuodosta::cmdKatseleTilipuitteistoja_Click()
{
    Suojaa(7281, QStringLiteral("frmYhtiomuodosta"), QStringLiteral("cmdKatseleTilipuitteistoja_Click"), [&] {
        const MalliKausi m = Kausi();
        Tilipuitteistokatselu k;
        k.tilikartta = m.tka;
        k.runko = m.wtr;
        // The viewer opens on the current chart and frame; when it returns false, the lists keep
        // their rows.
        if (!KatseleTilipuitteistoja(k))
            return;
        const QString tkaNimi = QFileInfo(k.tilikartta).fileName(), wtrNimi = QFileInfo(k.runko).fileName();
        // The company form is recognised from the first two letters of the chart's file name, or
        // of the frame's when no chart came back. A name beginning with "OY" gives "oy", which is
        // compared with koodi.
        const QString etu = (tkaNimi.isEmpty() ? wtrNimi : tkaNimi).left(2).toLower();
        // The company form has to be selected first: a changed row refills tka_ and wtr_ through
        // the signal, and the two searches below then run on the new lists. A file name that is
        // not found leaves the preselected year in place.
        for (int i = 0; i < muodot_.size(); ++i)
            if (muodot_[i].koodi == etu)
                listYhtiomuoto->setCurrentRow(i);
        for (int i = 0; i < tka_.size(); ++i)
            if (!tkaNimi.isEmpty() && tka_[i].tiedosto == tkaNimi)
                listTkaVuosi->setCurrentRow(i);
        for (int i = 0; i < wtr_.size(); ++i)
            if (!wtrNimi.isEmpty() && wtr_[i].tiedosto == wtrNimi)
                listWtrVuosi->setCurrentRow(i);
    });
}
