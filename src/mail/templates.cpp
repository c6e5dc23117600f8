/*
 * Finds, reads and fills the mail templates. The role ("V" or "K") picks a file extension, and the
 * matching folder entries become the sorted choice list. ReadTemplate turns a file into CR LF
 * text. ExpandTemplate then replaces the placeholder codes with the panel values, in an order set
 * by the variant. The subject helpers build the matching subject line.
 */
#include "templates.h"

#include "money.h"
#include "paths.h"
#include "textfile.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <utility>

namespace mailtemplates {

QString ChoosePrompt() { return QStringLiteral("Wählen Sie hier den Email-Text aus"); }

QString TemplateFolder() { return paths::DataFile(QStringLiteral("Texte")); }

QString TemplatePath(const QString& name) { return TemplateFolder() + u'/' + name; }

QString ExtensionFromPattern(const QString& pattern)
{
    // Upper-cased so it can be compared with upper-cased file names. For "*.emv" the dot is at
    // index 1, giving "EMV"; "*" has no dot and stays "*", which ListTemplateFiles treats as
    // "match everything".
    const QString upper = pattern.toUpper();
    if (upper.startsWith(u'*')) {
        const qsizetype dot = upper.indexOf(u'.');
        return dot < 0 ? upper : upper.mid(dot + 1);
    }
    // A pattern without a leading star comes back only upper-cased.
    return upper;
}

QString ExtensionForRole(const QString& role)
{
    if (role == QStringLiteral("V"))
        return ExtensionFromPattern(QStringLiteral("*.emv"));
    if (role == QStringLiteral("K"))
        return ExtensionFromPattern(QStringLiteral("*.emk"));
    // An empty extension makes TemplateNamesForRole return an empty list.
    return QString();
}

QString DefaultTemplateName(const QString& role)
{
    if (role == QStringLiteral("V"))
        return QStringLiteral("Kontaktaufnahme.emv");
    if (role == QStringLiteral("K"))
        return QStringLiteral("Kontaktaufnahme.emk");
    return QString();
}

void ListTemplateFiles(const QString& folder, const QString& extension, QStringList* names)
{
    // Makes sure there is a last slot for the loop below to overwrite, even when the caller passes
    // an empty list.
    if (names->isEmpty())
        names->append(QString());
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return;
    // Files and subfolders alike: a folder whose name ends in ".emv" is listed too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList found;
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // Only the end of the name is compared, case-insensitively, because both sides are upper
        // case.
        if (extension == QStringLiteral("*") || name.toUpper().endsWith(extension))
            found.append(name);
    }
    for (const QString& name : std::as_const(found)) {
        // Each name fills the current empty last slot, and a fresh empty slot follows it. For
        // example, [""] with found a and b becomes ["a",""] and then ["a","b",""].
        names->last() = name;
        names->append(QString());
    }
}

QStringList TemplateNamesForRole(const QString& folder, const QString& role)
{
    const QString extension = ExtensionForRole(role);
    // An unknown role gives an empty list, without the empty slot.
    if (extension.isEmpty())
        return {};
    QStringList names{QString()};
    ListTemplateFiles(folder, extension, &names);
    // Drops the trailing empty slot that ListTemplateFiles leaves.
    names.removeLast();
    // std::sort is not stable, so names that differ only in case may come out in either order.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString ReadTemplate(const QString& path)
{
    QStringList lines;
    if (!textfile::ReadLines(path, &lines))
        return QString();
    QString body;
    for (const QString& line : lines)
        body += line + QStringLiteral("\r\n");
    return body;
}

namespace {
QString Total(const TemplateValues& values, Variant variant)
{
    const auto price = Money::ParseGerman(values.price);
    const auto shipping = Money::ParseGerman(values.shipping);
    // An amount that is no number leaves the total empty in both variants.
    if (!price || !shipping)
        return QString();
    const Money sum = *price + *shipping;
    // The window variant formats the sum without a leading zero, and the default client variant
    // with one.
    return variant == Variant::MailWindow ? sum.FormatWithoutLeadingZero() : sum.FormatWithLeadingZero();
}
} // namespace

QString ExpandTemplate(const QString& body, const TemplateValues& values, Variant variant)
{
    // "Neutral" means no salutation, so "(AR)" is removed from the body.
    const QString salutation =
        values.salutation == QStringLiteral("Neutral") ? QString() : values.salutation;
    // Only the window variant puts "EUR " before price and shipping; the total "(G)" gets no
    // prefix in either variant.
    const QString currency = variant == Variant::MailWindow ? QStringLiteral("EUR ") : QString();
    const QString price = currency + values.price;
    const QString shipping = currency + values.shipping;

    using Step = std::pair<const char16_t*, QString>;
    const Step n{u"(N)", values.name};
    const Step ar{u"(AR)", salutation};
    const Step ab{u"(AB)", values.article};
    const Step an{u"(AN)", values.articleNumber};
    const Step tail[] = {{u"(K)", price},        {u"(V)", shipping}, {u"(M)", values.member},
                         {u"(S)", values.street}, {u"(O)", values.town}, {u"(G)", Total(values, variant)}};

    // The two variants differ in where the salutation comes; each step works on the
    // result of the one before.
    QList<Step> steps;
    // Each replacement runs over the output of the one before. A name holding "(K)" is therefore
    // replaced by the price later, while "(N)" inside an article is left as it is, because "(N)"
    // runs first.
    if (variant == Variant::MailWindow)
        steps = {n, ab, an, ar};
    else
        steps = {n, ar, ab, an};
    for (const Step& s : tail)
        steps.append(s);

    QString out = body;
    for (const Step& s : std::as_const(steps))
        out.replace(QString::fromUtf16(s.first), s.second, Qt::CaseSensitive);
    return out;
}

QString MailWindowSubject(const TemplateValues& values)
{
    return QStringLiteral("Artikelnummer: ") + values.articleNumber + QStringLiteral(" - ") + values.article;
}

QString DefaultClientSubject(const TemplateValues& values)
{
    return values.article + QStringLiteral(" --- Artikelnummer ") + values.articleNumber;
}

} // namespace mailtemplates
