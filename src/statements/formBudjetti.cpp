/*
 * Dialog that asks for the divisor and the number of journals, shows the proposed names for
 * editing and starts the split. AvaaBudjetinJako admits only a period with a single journal and
 * shows the dialog modally. Changing the count refills the name grid, and OK checks the fields,
 * closes the journal window, runs JaaBudjetti and opens the journal again.
 */
#include "statements/formBudjetti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/db/virhe.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/budjetti.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

formBudjetti::formBudjetti(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formBudjetti"));
    setWindowTitle(QStringLiteral("Vuosibudjetin jako kuukausiksi"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    textJakaja = LuoKontrolli<QLineEdit>(this, QStringLiteral("textJakaja"));
    textKuita = LuoKontrolli<QLineEdit>(this, QStringLiteral("textKuita"));
    g->addWidget(new QLabel(QStringLiteral("Summat jaetaan"), this), 0, 0);
    g->addWidget(textJakaja, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(":lla"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("(esim. 12 tai 11.5 tai 0.08333)"), this), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Budjettiin tulee päiväkirjoja"), this), 1, 0);
    g->addWidget(textKuita, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("kpl"), this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("(esim. 12 tai 18)"), this), 1, 3);
    a->addLayout(g);
    a->addWidget(new QLabel(QStringLiteral("HUOM! Tarkista päiväkirjojen nimet."), this));
    gridPvkNimet = LuoKontrolli<QTableWidget>(this, QStringLiteral("gridPvkNimet"));
    gridPvkNimet->setColumnCount(2);
    gridPvkNimet->verticalHeader()->hide();
    gridPvkNimet->horizontalHeader()->setStretchLastSection(true);
    a->addWidget(gridPvkNimet);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formBudjetti::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formBudjetti::cmndPeruuta_Click);
    // Connected before the texts are set below, so that putting "12" in the count field also fills
    // the grid for the first time.
    connect(textKuita, &QLineEdit::textChanged, this, &formBudjetti::textKuita_Change);
    Suojaa(448, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formBudjetti"));
        textJakaja->setText(QStringLiteral("12"));
        textKuita->setText(QStringLiteral("12"));
    });
    resize(520, 520);
}

void formBudjetti::textKuita_Change()
{
    Suojaa(452, QString(), QStringLiteral("textKuita_Change"), [&] {
        // Looser than the check made on OK, because it runs at each keystroke: "25" shows 18 rows
        // and "7.9" shows 7. Empty or unreadable text counts as 0 and leaves the grid as it is.
        const double arvo = textKuita->text().trimmed().toDouble();
        const int n = std::min(kBudjetinEnimmaisPvkt, int(std::floor(arvo)));
        if (n <= 0) return;
        Kirjanpitoistunto* ist = AvoinIstunto();
        // With no journal open the base name is empty, so the first row is blank and the others
        // become "02", "03" and so on.
        const QString perus = ist && ist->PvkAuki() ? PvkNayttonimi(ist->PvkTaulu()) : QString();
        const QStringList nimet = BudjetinPvkNimet(perus, n);
        gridPvkNimet->setRowCount(n);
        for (int i = 0; i < n; ++i) {
            auto* nro = new QTableWidgetItem(QStringLiteral(" %1").arg(i + 1));
            nro->setFlags(nro->flags() & ~Qt::ItemIsEditable);
            gridPvkNimet->setItem(i, 0, nro);
            // The new items replace the old ones, so names edited by hand are lost when the count
            // changes.
            auto* nimi = new QTableWidgetItem(nimet[i]);
            if (i == 0) nimi->setFlags(nimi->flags() & ~Qt::ItemIsEditable);  // the open journal
            gridPvkNimet->setItem(i, 1, nimi);
        }
    });
}

// Gives one entry for each row, with an empty string for a missing cell, so that position i stays
// the name of journal i + 1.
QStringList formBudjetti::Nimet() const
{
    QStringList n;
    for (int i = 0; i < gridPvkNimet->rowCount(); ++i)
        n << (gridPvkNimet->item(i, 1) ? gridPvkNimet->item(i, 1)->text() : QString());
    return n;
}

void formBudjetti::cmndOK_Click()
{
    Suojaa(446, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // The default button is No, as the split cannot be undone. The fields are checked only
        // after a Yes, and a refused field leaves the dialog open for correction.
        if (MsgBox(KielelleRuu(QStringLiteral("Jaetaanko kuukausibudjeteiksi?")) + QLatin1Char('\n') +
                       KielelleRuu(QStringLiteral("HUOM! Muutos on peruuttamaton.")),
                   vbYesNo + vbDefaultButton2) != vbYes)
            return;
        const QString virheet = BudjetinSyotevirheet(textJakaja->text(), textKuita->text());
        if (!virheet.isEmpty()) {
            MsgBox(virheet, vbExclamation);
            return;
        }
        // Both results can be dereferenced here because BudjetinSyotevirheet ran the same two
        // parsers and returned no message.
        const double d = *BudjetinJakaja(textJakaja->text());
        const int n = *BudjetinPvkMaara(textKuita->text());
        const QStringList nimet = Nimet().mid(0, n);
        Kirjanpitoistunto* ist = AvoinIstunto();
        if (!ist || !ist->PvkAuki()) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirja ei ole auki"));
        // Kept as a copy taken while the journal is open; both the split and the reopening need
        // the name after the journal window has been closed.
        const QString taulu = ist->PvkTaulu();
        hide();
        Tiimalasi tiimalasi;
        // The journal window is closed for the split and reopened on every way out.
        SuljeKirjausTietokannat();
        // The destructor reopens the journal after success, after a caught Virhe and when another
        // exception passes through. Declared after tiimalasi, it is destroyed first, so the
        // hourglass still covers the reopening.
        struct Avaa {
            QString taulu;
            ~Avaa() { OtaVanhaPaivakirjaKayttoon(gTilikausiTietokanta, taulu, 1); }
        } avaa{taulu};
        try {
            JaaBudjetti(*ist, taulu, d, nimet);
        } catch (const Virhe& v) {
            // The normal pointer is restored before the message, since tiimalasi is still alive
            // here. The journal is reopened only after the message has been dismissed.
            PalautaOsoitin();
            MsgBox(v.viesti, vbExclamation);
        }
    });
}

void formBudjetti::cmndPeruuta_Click()
{
    Suojaa(447, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

void AvaaBudjetinJako()
{
    Kirjanpitoistunto* ist = AvoinIstunto();
    const QStringList pvkt = ist ? PaivakirjaTaulut(ist->db()) : QStringList();
    // The serial of the last journal must be 1, meaning that the period holds just the yearly
    // budget. The empty test comes first because last() requires a non-empty list; a missing
    // session ends in the same message.
    if (pvkt.isEmpty() || PvkSarjaNumero(pvkt.last()) != 1) {
        MsgBox(KielelleRuu(QStringLiteral("Luo tilikausi, jossa on vain yksi päiväkirja = vuosibudjetti. Jaa se sitten "
                                          "tällä toiminnolla kuukausibudjeteiksi.")));
        return;
    }
    auto* w = new formBudjetti;
    w->Show(vbModal);
    // The modal Show returns once the dialog has been hidden, whether by cancelling or by the
    // hide() in cmndOK_Click, and only then is the window unloaded.
    Unload(w);
}
