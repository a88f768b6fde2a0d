/*
 * Builds an on-screen Spanish keyboard on KeyboardBase's grid and turns its taps into keystrokes
 * for the focused field. Letter keys are kept in letters_ so that refreshKeys can relabel them
 * after every change of shift_. typeChar applies a pending acute accent, sends the character and
 * spends a one-shot shift on a letter. The ⇧ key pairs a press timer with its click to tell a tap
 * from a long press.
 */
#include "ui/FullKeyboard.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace ui {
namespace {

// Grid rows from the top; the Backspace, Enter and ⇧ keys fill the columns these strings leave
// free, and a fifth row of wide keys goes below them.
const QString kRows[4] = {
    QStringLiteral("1234567890"),
    QStringLiteral("qwertyuiop-"),
    QStringLiteral("asdfghjklñ"),
    QStringLiteral("zxcvbnm,./"),
};

// Letters A to Z and digits map by offset from Key_A and Key_0, so typing 'c' gives Key_A + 2; the
// upper-case accented letters and the acute sign map to Qt's named codes.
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

// The vowel's place in the plain list picks the marked vowel in the same place, so case is kept
// ('E' gives 'É'); any other character gives a null QChar.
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
            // Only letters are relabelled by refreshKeys; digits and signs keep their caption.
            if (ch.at(0).isLetter())
                letters_.append({b, ch});
            // The key types its current caption, so a letter shown as a capital sends the capital.
            connect(b, &QPushButton::clicked, this, [this, b] { typeChar(b->text()); });
        }
    }
    QPushButton* back = addKey(QStringLiteral("⌫"), 0, 10);
    back->setObjectName(QStringLiteral("teclaBorrar"));
    // Auto-repeat keeps deleting while the key is held.
    back->setAutoRepeat(true);
    connect(back, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Backspace, QStringLiteral("\b")); });

    QPushButton* enter = addKey(QStringLiteral("Intro"), 2, 10, 1, 1);
    enter->setObjectName(QStringLiteral("teclaIntro"));
    connect(enter, &QPushButton::clicked, this,
            [this] { sendKey(this, Qt::Key_Return, QStringLiteral("\r")); });

    shiftKey_ = addKey(QStringLiteral("⇧"), 3, 0);
    shiftKey_->setObjectName(QStringLiteral("teclaMayusculas"));
    shiftKey_->setCheckable(true);
    // A tap arms (or disarms) one capital; held, it locks them. The release that ends a long
    // press is not a tap.
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(kLongPressMs);
    connect(longPress_, &QTimer::timeout, this, [this] {
        // The click that the eventual release emits must not toggle the lock off again, so it is
        // flagged here.
        heldToLock_ = true;
        setShift(Shift::Locked);
    });
    connect(shiftKey_, &QPushButton::pressed, this, [this] {
        heldToLock_ = false;
        longPress_->start();
    });
    // A release before kLongPressMs stops the timer, so the click that follows is handled as a
    // tap.
    connect(shiftKey_, &QPushButton::released, longPress_, &QTimer::stop);
    connect(shiftKey_, &QPushButton::clicked, this, [this] {
        if (heldToLock_)
            heldToLock_ = false;
        else
            setShift(shift_ == Shift::Off ? Shift::Once : Shift::Off);
        refreshKeys(); // the click toggled the check mark on its own
    });

    lockKey_ = addKey(QStringLiteral("Bloq\nMayús"), 4, 0, 1, 2);
    lockKey_->setObjectName(QStringLiteral("teclaBloqMayus"));
    lockKey_->setCheckable(true);
    lockKey_->setProperty("bloqueo", true);
    connect(lockKey_, &QPushButton::clicked, this, [this] {
        setShift(shift_ == Shift::Locked ? Shift::Off : Shift::Locked);
        refreshKeys();
    });

    accent_ = addKey(QStringLiteral("´"), 4, 2);
    accent_->setObjectName(QStringLiteral("teclaAcento"));
    accent_->setCheckable(true);
    QPushButton* at = addKey(QStringLiteral("@"), 4, 3);
    connect(at, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("@")); });
    QPushButton* space = addKey(QStringLiteral("Espacio"), 4, 4, 1, 5);
    space->setObjectName(QStringLiteral("teclaEspacio"));
    connect(space, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral(" ")); });
    QPushButton* hash = addKey(QStringLiteral("#"), 4, 9);
    connect(hash, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("#")); });
    QPushButton* star = addKey(QStringLiteral("*"), 4, 10);
    connect(star, &QPushButton::clicked, this, [this] { typeChar(QStringLiteral("*")); });

    // Eleven equal columns, as many as the keys of the second row.
    for (int c = 0; c < 11; ++c)
        grid()->setColumnStretch(c, 1);
}

void FullKeyboard::setShift(Shift st) {
    shift_ = st;
    refreshKeys();
}

void FullKeyboard::refreshKeys() {
    // A one-shot capital shows as a check on ⇧ and a lock as a check on the lock key, so at most
    // one of the two is checked.
    shiftKey_->setChecked(shift_ == Shift::Once);
    lockKey_->setChecked(shift_ == Shift::Locked);
    for (const Letter& l : std::as_const(letters_))
        l.button->setText(capitals() ? l.lower.toUpper() : l.lower);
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
    // The shift modifier follows the character's own case, so an accented capital carries it too.
    const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    // Read before sending: Enter-like effects of the key may close the keyboard's dialog.
    const bool spendsShift = shift_ == Shift::Once && c.isLetter();
    const QPointer<FullKeyboard> self(this);
    sendKey(this, keyCodeOf(c), QString(c), mods);
    // Digits and signs leave a one-shot shift armed; the check on self skips the reset when the
    // key that was sent destroyed the keyboard.
    if (self && spendsShift)
        setShift(Shift::Off);
}

} // namespace ui
