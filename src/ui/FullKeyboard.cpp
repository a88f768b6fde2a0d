#include "ui/FullKeyboard.h"

#include <QGridLayout>
#include <QPushButton>

namespace ui {
namespace {

const QString kRows[4] = {
    QStringLiteral("1234567890"),
    QStringLiteral("qwertyuiop-"),
    QStringLiteral("asdfghjklñ"),
    QStringLiteral("zxcvbnm,./"),
};

int keyCodeOf(QChar c) {
    const QChar u = c.toUpper();
    if (u >= QLatin1Char('A') && u <= QLatin1Char('Z'))
        return Qt::Key_A + (u.unicode() - 'A');
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    switch (u.unicode()) {
    case 0x00D1:
        return Qt::Key_Ntilde;
    case 0x00C1:
        return Qt::Key_Aacute;
    case 0x00C9:
        return Qt::Key_Eacute;
    case 0x00CD:
        return Qt::Key_Iacute;
    case 0x00D3:
        return Qt::Key_Oacute;
    case 0x00DA:
        return Qt::Key_Uacute;
    case 0x00DC:
        return Qt::Key_Udiaeresis;
    case 0x00B4:
        return Qt::Key_acute;
    default:
        // Signs: Qt's key codes for Latin-1 characters are the characters themselves.
        return int(u.unicode());
    }
}

QChar withAcute(QChar vowel) {
    static const QString plain = QStringLiteral("aeiouAEIOU");
    static const QString marked = QStringLiteral("áéíóúÁÉÍÓÚ");
    const qsizetype i = plain.indexOf(vowel);
    return i < 0 ? QChar() : marked.at(i);
}

} // namespace

FullKeyboard::FullKeyboard(QWidget* parent) : KeyboardBase(parent) {
    for (int r = 0; r < 4; ++r) {
        const int first = r == 3 ? 1 : 0; // the shift key opens the last row
        for (int i = 0; i < kRows[r].size(); ++i) {
            const QString ch = kRows[r].mid(i, 1);
            QPushButton* b = addKey(ch, r, first + i);
            if (ch.at(0).isLetter())
                letters_.append({b, ch});
            connect(b, &QPushButton::clicked, this, [this, b] { typeChar(b->text()); });
        }
    }
    QPushButton* back = addKey(QStringLiteral("⌫"), 0, 10);
    back->setObjectName(QStringLiteral("teclaBorrar"));
    back->setAutoRepeat(true);
    connect(back, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Backspace, QStringLiteral("\b")); });

    QPushButton* enter = addKey(QStringLiteral("Intro"), 2, 10, 1, 1);
    enter->setObjectName(QStringLiteral("teclaIntro"));
    connect(enter, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Return, QStringLiteral("\r")); });

    shift_ = addKey(QStringLiteral("⇧"), 3, 0);
    shift_->setObjectName(QStringLiteral("teclaMayusculas"));
    shift_->setCheckable(true);
    connect(shift_, &QPushButton::toggled, this, &FullKeyboard::setCapitals);

    accent_ = addKey(QStringLiteral("´"), 4, 0);
    accent_->setObjectName(QStringLiteral("teclaAcento"));
    accent_->setCheckable(true);
    QPushButton* at = addKey(QStringLiteral("@"), 4, 1);
    connect(at, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("@")); });
    QPushButton* space = addKey(QStringLiteral("Espacio"), 4, 2, 1, 7);
    space->setObjectName(QStringLiteral("teclaEspacio"));
    connect(space, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral(" ")); });
    QPushButton* hash = addKey(QStringLiteral("#"), 4, 9);
    connect(hash, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("#")); });
    QPushButton* star = addKey(QStringLiteral("*"), 4, 10);
    connect(star, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("*")); });

    for (int c = 0; c < 11; ++c)
        grid()->setColumnStretch(c, 1);
}

void FullKeyboard::setCapitals(bool on) {
    capitals_ = on;
    if (shift_->isChecked() != on)
        shift_->setChecked(on);
    refreshCaptions();
}

void FullKeyboard::refreshCaptions() {
    for (const Letter& l : std::as_const(letters_))
        l.button->setText(capitals_ ? l.lower.toUpper() : l.lower);
}

void FullKeyboard::typeChar(const QString& ch) {
    QChar c = ch.at(0);
    if (accent_->isChecked()) {
        accent_->setChecked(false);
        const QChar marked = withAcute(c);
        if (!marked.isNull())
            c = marked;
        else // a dead key before anything but a vowel stands for itself, as on a real keyboard
            sendKey(this, Qt::Key_acute, QStringLiteral("´"));
    }
    const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    sendKey(this, keyCodeOf(c), QString(c), mods);
}

} // namespace ui
