#pragma once
// The interface language. German texts are the source texts; English comes
// from the translation compiled into the program.
#include <QString>

enum class Language { German, English };

// Installs the translator of the language for every later tr() / translate().
void setLanguage(Language lang);
Language currentLanguage();

// "Deutsch" / "Englisch" as stored in the settings; anything else is no choice.
QString languageSettingValue(Language lang);
bool parseLanguageSetting(const QString& value, Language* out);

// Every interface language, German (the source language) first.
inline constexpr Language kAllLanguages[] = {Language::German, Language::English};
// A text in a given language, whatever the interface language is.
QString translationIn(Language lang, const char* context, const char* german);
