/*
 * Lists the accounting period files (.qop) of the company folder and lets the user open one,
 * create one or edit the company details. Lataa fills rivit_ and the grid in the same order, so a
 * grid row number is also an index into rivit_. Opening and creating both end in
 * cmndKirjaaYritysta_Click, which passes the chosen file to SiirryTilikauteen, where the global
 * state is switched to that period. The global gKaudetSuljetaanTahallaan tells closeEvent whether
 * the window closes because a period was opened (-1) or because the user is leaving the program.
 */
#include "shell/frmTilikaudetAlustava.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/formOmatTiedot.h"
#include "company/frmYrityksenPerustiedot.h"
#include "company/muistiolaatikko.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "company/tilikausitietokanta.h"
#include "company/yritystaulukko.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "shell/formYrityksenPvkt.h"
#include "shell/vaihto.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// QDir::Time sorts by modification time, latest first, so the first row is the file changed last.
QList<TilikausiRivi> ListaaTilikaudet(const QString& kansio)
{
    QList<TilikausiRivi> l;
    const QFileInfoList tiedostot =
        QDir(kansio).entryInfoList({QStringLiteral("*.qop")}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : tiedostot) {
        TilikausiRivi r;
        r.tiedosto = f.fileName();
        // The exception is caught per file: one that cannot be read still gets its row, with the
        // file name and empty names, and the rest are still listed.
        try {
            const OmatTiedot o = LueOmatTiedot(f.absoluteFilePath());
            r.yritys = o.yrityksenNimi;
            r.kausi = o.tilikaudenNimi;
        } catch (...) {
        }
        l << r;
    }
    return l;
}

// Returns an empty string when the path will do, otherwise the message to show. "kausi.2026.qop"
// passes the name tests, "kausi-2026.qop" stops at the hyphen, and ".qop" has only allowed
// characters but is refused for its leading dot.
QString UudenTilikaudenVirhe(const QString& polku, const QString& kansio)
{
    const QFileInfo f(polku);
    const QString nimi = f.fileName();
    for (const QChar c : nimi)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.')))
            return QStringLiteral("Tiedoston nimessä saa olla vain kirjaimia, numeroita ja pisteitä: ") + nimi;
    if (nimi.isEmpty() || nimi.startsWith(QLatin1Char('.')))
        return QStringLiteral("Anna tilikauden tiedostolle nimi.");
    // Canonical paths have links and ".." resolved, so two spellings of the same folder compare
    // equal.
    if (QFileInfo(f.absolutePath()).canonicalFilePath() != QFileInfo(kansio).canonicalFilePath())
        return QStringLiteral("Tilikauden tiedoston on oltava yrityksen kansiossa ") + kansio;
    if (f.exists())
        return QStringLiteral("Tiedosto on jo olemassa, sitä ei korvata: ") + nimi;
    return QString();
}

// Does not check the path itself: the caller runs UudenTilikaudenVirhe first, which refuses an
// existing file.
void LuoUusiTilikausi(const QString& polku, const QString& yritys, const QString& kausi)
{
    LuoTilikaudenTietokanta(polku);
    auto yhteys = Tietokanta::Avaa(polku);
    Tietokanta& db = *yhteys;
    // Emptied first so that the row inserted below is the only one, whatever the new database came
    // with.
    db.Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
    QString raha = QStringLiteral("Rahayksikkö");
    // The currency column is looked up by the start of its name, ignoring case, so its last letter
    // may differ between databases. Without a match the default name above stays.
    for (const Kentta& k : db.Kentat(QStringLiteral("OmatTiedot")))
        if (k.nimi.startsWith(QStringLiteral("Rahayksikk"), Qt::CaseInsensitive))
            raha = k.nimi;
    // A column name cannot be a bound parameter, so it is put into the SQL text through Lainaa,
    // while the names the user typed are bound as values.
    db.Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko, %1) "
                              "VALUES (?, ?, '', 'EURO')")
                   .arg(Lainaa(raha)),
               {yritys, kausi});
}

// The order matters: the session must be open before AvoinIstunto is dereferenced for the balance
// update.
void SiirryTilikauteen(const QString& polku)
{
    gVaiheittain = 0;
    gTilikausiTietokanta = polku;
    AvaaTilikausi(polku);
    PaivitaKaikkiSaldot(*AvoinIstunto(), QStringLiteral("siirrytään tilikauteen"),
                        QStringLiteral("ei palauteta päiväkirjaa"));
    // Written only after the opening and the balance update have returned, so an exception from
    // them leaves the previously stored path in place.
    se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("viimeqop.oma"), polku);
    SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
    // The names are read from the opened file itself, and the globals must be set before the last
    // call passes them on.
    const OmatTiedot o = LueOmatTiedot(polku);
    gYrityksenNimi = o.yrityksenNimi;
    gTilikaudenNimi = o.tilikaudenNimi;
    LisaaYritysTaulukkoon(gYrityksenNimi, gTilikaudenNimi, gTilikausiTietokanta);
}

frmTilikaudetAlustava::frmTilikaudetAlustava(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formYritysluettelo"));
    RekisteroiIkkuna(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    auto* mb = new QMenuBar(this);
    v->setMenuBar(mb);
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    QAction* lopeta = t->addAction(QStringLiteral("&Lopeta"));
    lopeta->setObjectName(QStringLiteral("menuTiedostoLopeta"));
    connect(lopeta, &QAction::triggered, this, [] { Lopeta(); });
    QMenu* y = mb->addMenu(QStringLiteral("&Yritys"));
    QAction* vaihda = y->addAction(QStringLiteral("&Vaihda yritys"));
    vaihda->setObjectName(QStringLiteral("menuYritysVaihda"));
    connect(vaihda, &QAction::triggered, this, [] { PalaaYritysluetteloon(); });

    gridYritysluettelo = LuoKontrolli<QTableWidget>(this, QStringLiteral("gridYritysluettelo"));
    gridYritysluettelo->setColumnCount(3);
    gridYritysluettelo->setHorizontalHeaderLabels(
        {QStringLiteral("Tiedosto"), QStringLiteral("Yrityksen nimi"), QStringLiteral("Tilikausi")});
    gridYritysluettelo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridYritysluettelo->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridYritysluettelo->setSelectionMode(QAbstractItemView::SingleSelection);
    gridYritysluettelo->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridYritysluettelo, 1);
    auto* h = new QHBoxLayout;
    cmndKirjaaYritysta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndKirjaaYritysta"));
    cmndKirjaaYritysta->setText(QStringLiteral("&Kirjaa tilikautta"));
    cmndLuoUusi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndLuoUusi"));
    cmndLuoUusi->setText(QStringLiteral("Luo uusi tilikausi"));
    cmdPerustiedot = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPerustiedot"));
    cmdPerustiedot->setText(QStringLiteral("Yrityksen &perustiedot"));
    h->addWidget(cmndKirjaaYritysta);
    h->addWidget(cmndLuoUusi);
    h->addWidget(cmdPerustiedot);
    v->addLayout(h);
    muistio = new muistiolaatikko(this);
    v->addWidget(muistio);
    connect(cmndKirjaaYritysta, &QPushButton::clicked, this, &frmTilikaudetAlustava::cmndKirjaaYritysta_Click);
    connect(gridYritysluettelo, &QTableWidget::cellDoubleClicked, this,
            &frmTilikaudetAlustava::cmndKirjaaYritysta_Click);
    connect(cmndLuoUusi, &QPushButton::clicked, this, &frmTilikaudetAlustava::cmndLuoUusi_Click);
    connect(cmdPerustiedot, &QPushButton::clicked, this, [this] {
        auto* p = new frmYrityksenPerustiedot;
        p->Show(vbModal);
        Unload(p);
        Lataa();
    });
    connect(muistio, &muistiolaatikko::oletusnappi, this, [this](bool k) { cmndKirjaaYritysta->setDefault(k); });
    resize(800, 520);
    KielelleFormi(this);
    // Comes after the grid, the buttons and the note box are created, since Lataa uses them all.
    Lataa();
    // Opening a period leaves this at -1. Without the reset, closing this new window would be
    // taken for such a switch and would skip Lopeta.
    gKaudetSuljetaanTahallaan = 0;
}

// Can be called again at any time after construction: setItem deletes the item it replaces, and
// setRowCount drops surplus rows.
void frmTilikaudetAlustava::Lataa()
{
    setWindowTitle(QStringLiteral("TILIKAUDET - ") + YrNimiRuudulla() +
                   (gDebugTila ? QStringLiteral(" - frmTilikaudetAlustava") : QString()));
    rivit_ = ListaaTilikaudet(gYritysKansio);
    gridYritysluettelo->setRowCount(int(rivit_.size()));
    for (int i = 0; i < rivit_.size(); ++i) {
        gridYritysluettelo->setItem(i, 0, new QTableWidgetItem(rivit_[i].tiedosto));
        gridYritysluettelo->setItem(i, 1, new QTableWidgetItem(rivit_[i].yritys));
        gridYritysluettelo->setItem(i, 2, new QTableWidgetItem(rivit_[i].kausi));
    }
    if (!rivit_.isEmpty())
        gridYritysluettelo->selectRow(0);
    // With no files there is nothing to open, so that button is hidden and Enter goes to creating
    // a period instead.
    cmndKirjaaYritysta->setVisible(!rivit_.isEmpty());
    (rivit_.isEmpty() ? cmndLuoUusi : cmndKirjaaYritysta)->setDefault(true);
    muistio->Lue();
}

void frmTilikaudetAlustava::cmndKirjaaYritysta_Click()
{
    // currentRow is -1 when no row is current, for example in an empty list.
    const int r = gridYritysluettelo->currentRow();
    if (r < 0 || r >= rivit_.size())
        return;
    Suojaa(1386, QString(), QStringLiteral("cmndKirjaaYritysta_Click"), [&] {
        {
            // The inner block ends the Tiimalasi object before the window is unloaded and the
            // journal question is asked.
            Tiimalasi t;
            muistio->Tallenna();
            SiirryTilikauteen(gTyoKansio + rivit_[r].tiedosto);
        }
        // Set only once the switch has succeeded, and before Unload, so that closeEvent accepts
        // the close rather than calling Lopeta.
        gKaudetSuljetaanTahallaan = -1;
        Unload(this);
        KysyVanhaaTaiUuttaPaivakirjaa();
    });
}

// Asks for the company, the period and the file in turn; an empty answer to any of them returns
// before anything has been created.
void frmTilikaudetAlustava::cmndLuoUusi_Click()
{
    Suojaa(0, QStringLiteral("frmTilikaudetAlustava"), QStringLiteral("cmndLuoUusi_Click"), [&] {
        QString yritys = gYrityksenNimi.isEmpty() ? YrNimiRuudulla() : gYrityksenNimi;
        yritys = InputBox(QStringLiteral("Yrityksen nimi"), QStringLiteral("Luo uusi tilikausi"), yritys).trimmed();
        if (yritys.isEmpty())
            return;
        const QString kausi =
            InputBox(QStringLiteral("Tilikausi (esim. 1.1.2026 - 31.12.2026)"), QStringLiteral("Luo uusi tilikausi"))
                .trimmed();
        if (kausi.isEmpty())
            return;
        const QString polku = fe_TallennaTiedosto(QStringLiteral("tilikausi.qop"), gTyoKansio,
                                                  QStringLiteral("Tilikauden tiedosto"),
                                                  QStringLiteral("Tilikaudet"), QStringLiteral("qop"));
        if (polku.isEmpty())
            return;
        const QString virhe = UudenTilikaudenVirhe(polku, gYritysKansio);
        if (!virhe.isEmpty()) {
            MsgBox(virhe, vbExclamation, QStringLiteral("Luo uusi tilikausi"));
            return;
        }
        {
            // DoEvents lets the waiting window be drawn before the creation keeps this thread
            // busy.
            auto* odota = new formPerustan;
            odota->show();
            DoEvents();
            Tiimalasi t;
            LuoUusiTilikausi(polku, yritys, kausi);
            Unload(odota);
        }
        // The list is reloaded so that the new file has a row, which is then found by file name
        // and selected, because the handler called last opens the current row.
        Lataa();
        for (int i = 0; i < rivit_.size(); ++i)
            if (rivit_[i].tiedosto == QFileInfo(polku).fileName())
                gridYritysluettelo->selectRow(i);
        cmndKirjaaYritysta_Click();
    });
}

// After a switch to a period the close is simply accepted. Otherwise the note is saved and the
// event ignored, so the window stays unless Lopeta goes on to end the program.
void frmTilikaudetAlustava::closeEvent(QCloseEvent* e)
{
    if (gKaudetSuljetaanTahallaan == -1) {
        e->accept();
        Unload(this);
        return;
    }
    muistio->Tallenna();
    e->ignore();
    Lopeta();
}
