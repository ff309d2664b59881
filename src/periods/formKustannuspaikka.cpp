/*
 * Asks which characters of the cost-centre text are to be compared and starts the split of the
 * open period with them. The constructor builds the form with the proposals 1 and 4. OK reads the
 * width of the Kustannuspaikka field from the database, lets ErittelynSyoteVirhe check both inputs
 * against it, and only with no message closes the form and runs Kustannuspaikkaerittely.
 */
#include "periods/formKustannuspaikka.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "periods/kustannuspaikkaerittely.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "journal/istunto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// No sign, leading zero or blank is accepted. Nine digits at most keep a later toInt within range,
// since 999999999 is below 2147483647.
bool pelkkaLuku(const QString& t)
{
    static const QRegularExpression r(QStringLiteral("^[1-9][0-9]{0,8}$"));
    return r.match(t).hasMatch();
}

// Uses the selected journal, or the first journal table if the selected one is not found; with no
// journals at all the width is taken as 8.
int kentanKoko()
{
    auto db = Tietokanta::Avaa(gTilikausiTietokanta, true);
    QString taulu = db->TaulunNimi(gPvkTaulu);
    if (taulu.isEmpty()) {
        const QStringList l = PaivakirjaTaulut(*db);
        if (l.isEmpty()) return 8;
        taulu = l.first();
    }
    return db->KentanTiedot(taulu, QStringLiteral("Kustannuspaikka")).koko;
}

}  // namespace

QString ErittelynSyoteVirhe(const QString& merkista, const QString& merkkia, int koko)
{
    QString v;
    // The form is tested before the conversion, so toInt sees digits only. With a width of 8, "8"
    // passes and "9" is refused; the length below has no upper limit. Both faults are gathered
    // into one message.
    if (!pelkkaLuku(merkista) || merkista.toInt() > koko)
        v += KielelleRuu(QStringLiteral("Ensimmäisen verrattavan merkin sijainti voi olla kokonaisluku välillä 1 .. ")) +
             QString::number(koko) + QStringLiteral(".\n");
    if (!pelkkaLuku(merkkia))
        v += QStringLiteral("Verrattavien merkkien määrä voi olla positiivinen kokonaisluku 1, 2, ..\n");
    return v.isEmpty() ? v : KielelleRuu(QStringLiteral("Korjaa syöttötiedot:")) + QLatin1Char('\n') + v;
}

formKustannuspaikka::formKustannuspaikka(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formKustannuspaikka"));
    setWindowTitle(QStringLiteral("Kustannuspaikkaerittely"));
    textMerkista = new QLineEdit(QStringLiteral("1"), this);
    textMerkista->setObjectName(QStringLiteral("textMerkista"));
    textMerkkia = new QLineEdit(QStringLiteral("4"), this);
    textMerkkia->setObjectName(QStringLiteral("textMerkkia"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Vertaan kustannuspaikka- sarakkeen tekstiä"), this));
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("alkaen "), this));
    h->addWidget(textMerkista);
    h->addWidget(new QLabel(QStringLiteral(".merkistä"), this));
    h->addWidget(textMerkkia);
    h->addWidget(new QLabel(QStringLiteral("merkin pituudelta"), this));
    v->addLayout(h);
    v->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    cmndOK->setText(QStringLiteral("&OK"));
    cmndPeruuta->setText(QStringLiteral("&Peruuta"));
    connect(cmndOK, &QPushButton::clicked, this, &formKustannuspaikka::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    se_DebugOtsikko(this);
}

void formKustannuspaikka::cmndOK_Click()
{
    // Stays in force if reading the width fails, so the check can still be made.
    int koko = 8;
    Suojaa(778, QString(), QStringLiteral("cmndOK_Click"), [&] { koko = kentanKoko(); });
    const QString v = ErittelynSyoteVirhe(textMerkista->text().trimmed(), textMerkkia->text().trimmed(), koko);
    if (!v.isEmpty()) {
        MsgBox(v, vbExclamation);
        return;
    }
    // The inputs are read again after this call, so the form must still exist then.
    Hyvaksy();
    Suojaa(130, QString(), QStringLiteral("Kustannuspaikkaerittely"), [&] {
        Tiimalasi lasi;
        Kustannuspaikkaerittely(gTilikausiTietokanta, textMerkista->text().trimmed().toInt(), textMerkkia->text().trimmed().toInt());
    });
}
