/*
 * Keeps the interface language in one file-local variable and swaps the application's translators
 * to match it. setLanguage first removes any translator it installed before, then installs the
 * ones for the new language, so repeated calls never stack translators of this file. translationIn
 * answers for any language from a separate translator that is loaded on first use and never
 * installed.
 */
#include "strings/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
Language g_language = Language::German;
std::unique_ptr<QTranslator> g_translator;
// Qt's own texts (buttons of file dialogs and the like) when installed.
std::unique_ptr<QTranslator> g_qtTranslator;

// Only German installs Qt's own translation; other languages just drop the previous one. When
// qtbase_de does not load, g_qtTranslator stays empty.
void installQtTranslation(Language lang) {
  if (g_qtTranslator) {
    QCoreApplication::removeTranslator(g_qtTranslator.get());
    g_qtTranslator.reset();
  }
  if (lang != Language::German) return;
  auto t = std::make_unique<QTranslator>();
  if (t->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(t.get());
    // Ownership moves to the global only after installation, so the translator removed on the next
    // call is exactly the one installed; a failed load is destroyed here.
    g_qtTranslator = std::move(t);
  }
}
}  // namespace

void setLanguage(Language lang) {
  g_language = lang;
  if (g_translator) {
    QCoreApplication::removeTranslator(g_translator.get());
    g_translator.reset();
  }
  installQtTranslation(lang);
  // German needs no program translator, as its texts are the source texts; a failed English load
  // leaves g_translator empty and the interface German.
  if (lang == Language::English) {
    auto t = std::make_unique<QTranslator>();
    if (t->load(QStringLiteral(":/i18n/kinscribe_en.qm"))) {
      QCoreApplication::installTranslator(t.get());
      g_translator = std::move(t);
    }
  }
}

Language currentLanguage() { return g_language; }

QString languageSettingValue(Language lang) {
  return lang == Language::English ? QStringLiteral("Englisch") : QStringLiteral("Deutsch");
}

// Only the two German spellings are accepted; on any other value *out is left untouched.
bool parseLanguageSetting(const QString& value, Language* out) {
  if (value == QLatin1String("Deutsch")) {
    *out = Language::German;
    return true;
  }
  if (value == QLatin1String("Englisch")) {
    *out = Language::English;
    return true;
  }
  return false;
}

QString translationIn(Language lang, const char* context, const char* german) {
  if (lang == Language::German) return QString::fromUtf8(german);
  // Loaded once and never installed: it answers without switching the interface.
  static QTranslator* const english = [] {
    auto* t = new QTranslator;
    if (!t->load(QStringLiteral(":/i18n/kinscribe_en.qm"))) {
      delete t;
      return static_cast<QTranslator*>(nullptr);
    }
    return t;
  }();
  const QString t = english ? english->translate(context, german) : QString();
  // An empty answer, from a missing entry or no translator, falls back to the German source text.
  return t.isEmpty() ? QString::fromUtf8(german) : t;
}
