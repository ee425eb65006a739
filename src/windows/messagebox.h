#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace nivalis {

// What a message says, and the icon that tells it at a glance.
enum class MessageKind { Information, Question, Error };

// The program's one message box, for every window: the icon of its kind, the text exactly as
// given (plain text, blanks and line breaks kept, a long path broken after its separators), the
// program's name as its title with room for it, and "OK" or "Oui" and "Non". Its object name is
// MessageDialogInfo, MessageDialogQuestion or MessageDialogError; its label LabelMessage, its
// buttons ButtonOk, ButtonOui and ButtonNon. True for "OK" or "Oui"; yesByDefault: the button
// Return presses in a question.
bool showMessageBox(QWidget* parent, MessageKind kind, const QString& text,
                    bool yesByDefault = true);

// The same box as a question with the answers given, the first by default, then "Annuler": the
// answer's index, nothing when cancelled or closed. Its buttons are ButtonChoice1, 2… and
// ButtonAnnuler.
std::optional<int> chooseInMessageBox(QWidget* parent, const QString& text,
                                      const QStringList& choices);

// The text as laid out in a message: a word longer than a line (a path, most often) may break
// after its separators, where a zero-width space is put.
QString breakableText(const QString& text);

} // namespace nivalis
