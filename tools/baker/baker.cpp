/*
 * Turns recipe lines into pictures, sounds and a table of figures, and packs those meant for
 * download into zip bundles with a manifest. Planning comes first: each recipe becomes one or more
 * outputs, each with a target file, a hash of what it is made from and a function that makes it. A
 * run then makes the outputs whose hash differs from the stored one or whose file is gone, removes
 * stale files, zips changed bundles and saves the hashes. Drawing and synthesis run on several
 * threads, while planning and bookkeeping stay on one.
 */
#include "tools/baker/baker.h"

#include <openssl/evp.h>
#include <zip.h>

#include <atomic>
#include <boost/json.hpp>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/render3d/figure/figure.h"
#include "tools/baker/canvas.h"
#include "tools/baker/glyphs.h"
#include "tools/baker/paint.h"
#include "tools/baker/synth.h"

namespace Velkar::Baker {
namespace fs = std::filesystem;
namespace {

// Raise this when the drawing or synthesis changes, so that every output is made again.
constexpr const char* kBakerVersion = "baker-7";
// Zip entries carry this time, so that equal content gives an equal bundle hash.
constexpr time_t kEntryTime = 1577836800;  // 2020-01-01
// The manifest lies in the same folder as the bundles, so Plan refuses a bundle of this name.
constexpr const char* kManifestName = "ResourceManifest.txt";
// Where the figure lines go: builtin/models/figures.json.
constexpr const char* kFigureFolder = "models";
constexpr const char* kFigureTable = "figures";

// One file to make. Either bundle or builtin is set and the other is empty, which decides both the
// folder and whether the file ends up in a zip.
struct Output {
    std::string id;         // resource id, or the name inside its built-in folder
    std::string extension;  // ".png" or ".wav"
    std::string bundle;     // downloadable bundle, or empty
    std::string builtin;    // built-in folder, or empty
    // A SHA-256 in hex over the baker version, the recipe's text and, for pictures, the colours.
    // It stands for the content, so an unchanged output is recognised without making it.
    std::string key;        // what the output was made from
    fs::path file;          // where it is written
    // Called after planning, on a worker thread, so it must hold copies of what it needs.
    std::function<void(const fs::path&, Glyphs&)> make;
    // Points into the caller's recipes, which must outlive the bake. It is used to say where a
    // failing output was asked for.
    const RecipeLine* recipe = nullptr;
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes beside the target and renames, so that a cut-off write never passes for a whole file.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    fs::create_directories(path.parent_path());
    const fs::path aside = path.string() + ".part";
    {
        // Truncating drops what a broken earlier run may have left in the .part file. Add refuses
        // two outputs with the same file, so two threads do not share one here.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw std::runtime_error("cannot write " + aside.string());
    }
    // The stream was closed at the end of the block above. The rename replaces an older file of
    // that name.
    fs::rename(aside, path);
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}

// Puts a recipe into one line of text for hashing, such as "colour gold light=#f3cf6b". The file
// and the position of the line are not part of it, so moving a recipe within its file does not
// change its key by itself.
std::string Canonical(const RecipeLine& line) {
    std::string text = line.kind + " " + line.name;
    for (const auto& word : line.words) text += " " + word;
    for (const auto& [key, value] : line.settings) text += " " + key + "=" + value;
    return text;
}

// Keeps the path inside the content folder: no absolute paths, no "..", no empty parts.
std::string CheckedRelative(const std::string& text, const RecipeLine& line) {
    const fs::path path(text);
    // A backslash is refused because it separates folders on some systems and is an ordinary
    // letter on others.
    bool fine = !text.empty() && path.is_relative() && text.find('\\') == std::string::npos;
    // A path ending in a slash has an empty last part, so "icons/" fails where "icons/coin"
    // passes.
    for (const auto& part : path) fine = fine && part != ".." && part != "." && !part.empty();
    if (!fine)
        throw std::runtime_error(line.Where() + "not a plain relative name: \"" + text + "\"");
    return text;
}

// Holds one bake from planning to the saved keys. It keeps references to the recipes and options,
// and its members are filled in the order in which Run calls the steps.
class Kitchen {
public:
    Kitchen(const std::vector<RecipeLine>& recipes, const BakeOptions& options)
        : recipes(recipes), options(options) {}

    BakeReport Run() {
        // Colours are read before anything is planned: ColourOf looks names up at once and Add
        // puts the colours into the keys. A recipe may therefore use a colour that is defined
        // further down or in a later file.
        ReadColours();
        Plan();
        LoadKeys();
        BakeReport report;
        std::set<fs::path> seen;
        std::vector<Output*> todo;
        for (Output& output : outputs) {
            seen.insert(output.file);
            // An output that is not known yet gets an empty entry here, which never equals a hash,
            // so it is made. The file is checked too, so one that was deleted is made again
            // although its key still fits.
            if (keys[Relative(output)] == output.key && fs::exists(output.file)) {
                ++report.kept;
            } else {
                // The pointers stay good because outputs no longer grows once Plan is done.
                todo.push_back(&output);
            }
        }
        MakeAll(todo);
        // Keys are taken over after everything was made. A failure throws before this and nothing
        // is saved, so the next run makes the same outputs again.
        for (const Output* output : todo) keys[Relative(*output)] = output->key;
        report.baked = static_cast<int>(todo.size());
        // Pruning and bundling both change keys, so they come before SaveKeys.
        PruneOutputs(seen);
        WriteBundles(report);
        SaveKeys();
        if (options.sheet && (report.baked > 0 || !fs::exists(options.out / "contact_sheet.png"))) {
            Glyphs glyphs;
            DrawSheet(glyphs);
        }
        return report;
    }

private:
    const std::vector<RecipeLine>& recipes;
    const BakeOptions& options;
    std::map<std::string, Tones> colours;
    // The text of every colour line in order. It goes into the key of each picture, so changing
    // one colour redraws all pictures, including those that do not use it.
    std::string colourKey;
    std::vector<Output> outputs;
    // Maps a file's path, relative to the output folder, to its key. Entries named "bundle:NAME"
    // hold the key of the bundle's members, a colon and the hash of the zip.
    std::map<std::string, std::string> keys;
    std::string version = "1.0.0";
    std::string build = "1";
    std::map<std::string, std::string> figures;  // hero or boss id -> figure kind
    // Stands for the whole figure table where a recipe is needed, and tells whether there is any
    // figure.
    const RecipeLine* firstFigure = nullptr;

    // Holds the keys and the members of bundles before they are zipped, apart from the finished
    // content.
    fs::path Work() const { return options.out / ".bake"; }
    std::string Relative(const Output& output) const {
        return fs::relative(output.file, options.out).string();
    }

    // Runs `work(i, glyphs)` for every i below `count` on a few threads, each with its own fonts;
    // the first failure stops the others and is thrown.
    template <class Work>
    void OnThreads(std::size_t count, Work&& work) {
        // Besides saving work, this keeps the clamp below valid, whose upper bound must not be
        // less than 1.
        if (count == 0) return;
        // At least one worker and no more than there are items: 8 jobs for 3 items make 3 workers.
        const auto workers =
            static_cast<std::size_t>(std::clamp<int>(options.jobs, 1, static_cast<int>(count)));
        // Fonts are opened one after another: fontconfig's start-up is not for threads.
        std::vector<std::unique_ptr<Glyphs>> fonts;
        for (std::size_t i = 0; i < workers; ++i) fonts.push_back(std::make_unique<Glyphs>());
        std::atomic<std::size_t> next{0};
        std::mutex failure;
        std::string error;
        auto run = [&](Glyphs& glyphs) {
            // The atomic counter gives each index to one worker, and a worker that finishes early
            // simply takes the next one.
            for (std::size_t i = next++; i < count; i = next++) {
                try {
                    work(i, glyphs);
                } catch (const std::exception& caught) {
                    // An exception that leaves a thread's function ends the program, so its text
                    // is kept and thrown again after the join. Later failures do not replace the
                    // first.
                    const std::lock_guard lock(failure);
                    if (error.empty()) error = caught.what();
                    // Moves the counter to the end, so that the other workers finish the item they
                    // are on and take no more.
                    next = count;
                }
            }
        };
        std::vector<std::thread> threads;
        // Starts at 1 because the calling thread is a worker too and uses the first fonts.
        // std::ref is needed because a thread copies its arguments otherwise.
        for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(run, std::ref(*fonts[i]));
        run(*fonts[0]);
        // The threads use locals of this function by reference, so they must end before it returns
        // or throws.
        for (auto& thread : threads) thread.join();
        if (!error.empty()) throw std::runtime_error(error);
    }

    // Makes the outputs on a few threads; a failure names its recipe.
    void MakeAll(const std::vector<Output*>& todo) {
        OnThreads(todo.size(), [&](std::size_t i, Glyphs& glyphs) {
            const Output& output = *todo[i];
            try {
                // Several workers may ask for the same folder; one that exists already is not an
                // error.
                fs::create_directories(output.file.parent_path());
                output.make(output.file, glyphs);
            } catch (const std::exception& caught) {
                throw std::runtime_error(output.recipe->Where() + caught.what());
            }
        });
    }

    void ReadColours() {
        for (const auto& line : recipes) {
            if (line.kind != "colour") continue;
            // The light tone may also be written as colour=. Without dark= both tones are the
            // same.
            const std::string light = line.Get("light", line.Get("colour"));
            if (light.empty())
                throw std::runtime_error(line.Where() + "a colour needs light=#rrggbb");
            try {
                // A name given twice keeps its last definition, for recipes planned earlier as
                // well.
                colours[line.name] = {ParseColour(light), ParseColour(line.Get("dark", light))};
            } catch (const std::exception& error) {
                throw std::runtime_error(line.Where() + error.what());
            }
            colourKey += Canonical(line) + ";";
        }
    }

    // Accepts three forms: "#rrggbb" with a darker tone worked out from it, "#rrggbb,#rrggbb" with
    // both tones given, and the name of a colour line.
    Tones ColourOf(const RecipeLine& line, const std::string& text) const {
        if (text.starts_with('#')) {
            const auto comma = text.find(',');
            if (comma == std::string::npos)
                return {ParseColour(text), ParseColour(text).Darker(0.45f)};
            return {ParseColour(text.substr(0, comma)), ParseColour(text.substr(comma + 1))};
        }
        const auto found = colours.find(text);
        if (found == colours.end())
            throw std::runtime_error(line.Where() + "no colour named \"" + text + "\"");
        return found->second;
    }

    // Checks one output, gives it a key and a file, and adds it to the plan. Nothing is written to
    // disk here, so a wrong recipe stops the bake before any file changes.
    void Add(const RecipeLine& line, const std::string& id, const std::string& extension,
             const std::string& bundle, const std::string& builtin,
             std::function<void(const fs::path&, Glyphs&)> make, const std::string& part = {}) {
        if (bundle.empty() && builtin.empty()) {
            throw std::runtime_error(
                line.Where() + "say first where it goes: \"bundle NAME\" or \"builtin FOLDER\"");
        }
        CheckedRelative(id, line);
        Output output{.id = id,
                      .extension = extension,
                      .bundle = bundle,
                      .builtin = builtin,
                      .make = std::move(make),
                      .recipe = &line};
        // The part tells apart the outputs that come from one line, such as a hero's card and
        // poster. Sounds leave the colours out, so a new colour does not make them again. The
        // target folder needs no place in the key: a moved output has a new path, and no key is
        // stored for that.
        output.key = HashText(std::string(kBakerVersion) + "|" + Canonical(line) + "|" + part +
                              "|" + (extension == ".png" ? colourKey : std::string{}));
        // Built-in files go straight to their final place; members of a bundle wait in the work
        // folder for the zip.
        output.file = bundle.empty() ? options.out / "builtin" / builtin / (id + extension)
                                     : Work() / "files" / bundle / (id + extension);
        // Besides the same file, the same id may not appear twice among bundled outputs, because
        // the manifest lists them by id alone. A coin.png and a coin.wav therefore clash across
        // bundles, but may share a built-in folder.
        for (const auto& other : outputs) {
            if (other.file == output.file ||
                (!bundle.empty() && !other.bundle.empty() && other.id == id)) {
                throw std::runtime_error(line.Where() + "\"" + id + "\" is made twice (also at " +
                                         other.recipe->Where() + ")");
            }
        }
        outputs.push_back(std::move(output));
    }

    static std::string HashText(const std::string& text) {
        return HashHex(text.data(), text.size());
    }

    // Walks the recipes in order and carries the current target along: a bundle or builtin line
    // holds for the lines after it until the next such line or the end of its recipe file.
    void Plan() {
        std::string bundle, builtin, file;
        for (const auto& line : recipes) {
            if (line.file != file) bundle.clear(), builtin.clear(), file = line.file;
            const auto& k = line.kind;
            if (k == "colour") continue;
            if (k == "bundle") {
                if (line.name == kManifestName) {
                    throw std::runtime_error(line.Where() + "that name is the manifest's");
                }
                // Setting one target clears the other, so an output never has both.
                bundle = CheckedRelative(line.name, line), builtin.clear();
            } else if (k == "builtin") {
                builtin = CheckedRelative(line.name, line), bundle.clear();
            } else if (k == "manifest") {
                version = line.Get("version", version);
                build = line.Get("build", build);
            } else if (k == "icon") {
                PlanIcon(line, bundle, builtin);
            } else if (k == "hero") {
                PlanHero(line, bundle, builtin);
            } else if (k == "frames") {
                PlanFrames(line, bundle, builtin);
            } else if (k == "sound" || k == "music") {
                PlanSound(line, bundle, builtin);
            } else if (k == "figure") {
                PlanFigure(line);
            } else {
                throw std::runtime_error(line.Where() + "unknown kind \"" + k + "\"");
            }
        }
        // Comes after the loop because the table needs the figures from all the recipe files.
        PlanFigureTable();
    }

    // A figure line names the kind of creature a hero or boss is, so that its 3D figure agrees
    // with its portrait; the lines become one table the client ships with.
    void PlanFigure(const RecipeLine& line) {
        const std::string kind = line.Get("kind");
        // Checked against the engine's own kinds while planning, so a misspelt kind fails before
        // any drawing.
        if (!Engine::FigureKindNamed(kind)) {
            throw std::runtime_error(line.Where() + "no figure kind \"" + kind + "\"");
        }
        if (!figures.emplace(line.name, kind).second) {
            throw std::runtime_error(line.Where() + "\"" + line.name + "\" has a figure already");
        }
        if (!firstFigure) firstFigure = &line;
    }

    void PlanFigureTable() {
        if (!firstFigure) return;
        boost::json::object table;
        std::string part;
        // The map gives the names in sorted order.
        for (const auto& [name, kind] : figures) {
            table[name] = kind;
            // The output is tied to the first figure line alone, so the whole table goes into the
            // key as well. Without it, adding or changing another figure would leave the old table
            // in place.
            part += name + "=" + kind + ";";
        }
        const std::string text = boost::json::serialize(table);
        Add(
            *firstFigure, kFigureTable, ".json", "", kFigureFolder,
            [text](const fs::path& path, Glyphs&) { WriteText(path, text + "\n"); }, part);
    }

    void PlanIcon(const RecipeLine& line, const std::string& bundle, const std::string& builtin) {
        const int width = static_cast<int>(line.Number("size", 128));
        const int height = static_cast<int>(line.Number("height", static_cast<float>(width)));
        const std::string plate = line.Get("plate", "none");
        // Without a plate no colour is looked up, so a bare icon works even if no slate or gold is
        // defined.
        const Tones ground =
            plate == "none" ? Tones{} : ColourOf(line, line.Get("ground", "slate"));
        const Tones rim = plate == "none" ? Tones{} : ColourOf(line, line.Get("rim", "gold"));
        const std::string glyph = line.Get("glyph");
        const float scale = line.Number("scale", plate == "none" ? 0.86f : 0.6f);
        const float glyphX = line.Number("glyphX", 0.5f);
        // Captures by value, since the function runs long after PlanIcon has returned.
        Add(line, line.name, ".png", bundle, builtin, [=](const fs::path& path, Glyphs& glyphs) {
            PaintIcon(glyphs, width, height, plate, ground, rim, glyph, scale, glyphX)
                .SavePng(path);
        });
    }

    // A hero brings its small card, big card, poster and shard icon.
    void PlanHero(const RecipeLine& line, const std::string& bundle, const std::string& builtin) {
        const std::string glyph = line.Get("glyph");
        if (glyph.empty()) throw std::runtime_error(line.Where() + "a hero needs glyph=");
        // The race picks a colour line by name: race=Beast needs a colour called race_Beast. Gold
        // must be defined too.
        const Tones ground = ColourOf(line, "race_" + line.Get("race", "Human"));
        const Tones rim = ColourOf(line, "gold");
        // Returns a function that makes a card of the given size, so three sizes share one
        // drawing.
        auto card = [=](int w, int h) {
            return [=](const fs::path& path, Glyphs& glyphs) {
                PaintCard(glyphs, w, h, ground, glyph).SavePng(path);
            };
        };
        Add(line, line.name, ".png", bundle, builtin, card(256, 306), "card");
        Add(line, "char_big_" + line.name, ".png", bundle, builtin, card(384, 512), "big");
        Add(line, "poster_" + line.name, ".png", bundle, builtin, card(512, 768), "poster");
        Add(
            line, "HS_" + line.name, ".png", bundle, builtin,
            [=](const fs::path& path, Glyphs& glyphs) {
                PaintIcon(glyphs, 128, 128, "hexagon", ground, rim, glyph, 0.58f).SavePng(path);
            },
            "shard");
    }

    // One picture per colour: NAME_0, NAME_1, ...
    void PlanFrames(const RecipeLine& line, const std::string& bundle, const std::string& builtin) {
        const int width = static_cast<int>(line.Number("size", 128));
        const int height = static_cast<int>(line.Number("height", static_cast<float>(width)));
        const std::string style = line.Get("style", "border");
        const int glow = static_cast<int>(line.Number("glow", 3));
        const int studs = static_cast<int>(line.Number("studs", 4));
        std::istringstream list(line.Get("colours"));
        std::string name;
        int index = 0;
        // Splits at each comma, so a colour here is a name or a single #rrggbb. A light and dark
        // pair written with a comma would count as two pictures.
        while (std::getline(list, name, ',')) {
            const Tones tones = ColourOf(line, name);
            // The higher threshold is tested first. With the defaults, pictures 0 to 2 get tier 0,
            // picture 3 gets tier 3 and those from 4 on get tier 4.
            const int tier = (index >= studs ? 4 : index >= glow ? 3 : 0);
            Add(
                line, line.name + "_" + std::to_string(index), ".png", bundle, builtin,
                [=](const fs::path& path, Glyphs& glyphs) {
                    if (style == "background") {
                        PaintBackground(width, height, tones).SavePng(path);
                    } else if (style == "badge") {
                        PaintIcon(glyphs, width, height, "circle", tones, GoldRim(), "", 0)
                            .SavePng(path);
                    } else {
                        PaintFrame(width, height, tones, tier).SavePng(path);
                    }
                },
                std::to_string(index));
            ++index;
        }
        // These checks can come after the loop because the loop has only planned the pictures, and
        // throwing here ends the bake before any is drawn.
        if (index == 0) throw std::runtime_error(line.Where() + "frames need colours=a,b,...");
        if (style != "border" && style != "background" && style != "badge") {
            throw std::runtime_error(line.Where() + "style is border, background or badge");
        }
    }

    // The key holds the settings as written in the recipe and not the defaults filled in here. If
    // a default changes, the baker version must be raised, or sounds that rely on it keep their
    // old files.
    void PlanSound(const RecipeLine& line, const std::string& bundle, const std::string& builtin) {
        if (line.kind == "music") {
            MusicRecipe music{.key = line.Get("key", "C"),
                              .mode = line.Get("mode", "major"),
                              .tempo = line.Number("tempo", 90),
                              .chords = line.Get("chords", "I,V,vi,IV"),
                              .style = line.Get("style", "calm"),
                              .volume = line.Number("volume", 0.3f)};
            Add(line, line.name, ".wav", bundle, builtin, [music](const fs::path& path, Glyphs&) {
                const auto bytes = EncodeWav(SynthesizeMusic(music));
                WriteFile(path, bytes.data(), bytes.size());
            });
            return;
        }
        ToneRecipe tone{.wave = line.Get("wave", "sine"),
                        .notes = line.Get("notes", "C5"),
                        .step = line.Number("step", 0.08f),
                        .length = line.Number("len", 0.15f),
                        .attack = line.Number("attack", 0.004f),
                        .decay = line.Number("decay", 0.0f),
                        .sweep = line.Number("sweep", 0.0f),
                        .noise = line.Number("noise", 0.0f),
                        .echo = line.Number("echo", 0.0f),
                        .volume = line.Number("volume", 0.35f)};
        Add(line, line.name, ".wav", bundle, builtin, [tone](const fs::path& path, Glyphs&) {
            const auto bytes = EncodeWav(SynthesizeTone(tone));
            WriteFile(path, bytes.data(), bytes.size());
        });
    }

    // If there is no file yet, the keys stay empty and everything is made.
    void LoadKeys() {
        std::ifstream in(Work() / "keys.txt");
        std::string path, key;
        while (in >> path >> key) keys[path] = key;
    }

    void SaveKeys() {
        std::string text;
        for (const auto& [path, key] : keys) text += path + " " + key + "\n";
        WriteText(Work() / "keys.txt", text);
    }

    // Removes what an earlier bake made and no recipe asks for any more.
    void PruneOutputs(const std::set<fs::path>& seen) {
        for (const fs::path& root : {options.out / "builtin", Work() / "files"}) {
            if (!fs::exists(root)) continue;
            // The files are collected first and removed afterwards, so that the folder does not
            // change under the iterator.
            std::vector<fs::path> stale;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                // Both sides are built from options.out in the same way, so their paths compare
                // equal. Left-over .part files are not in the set and go as well.
                if (entry.is_regular_file() && !seen.contains(entry.path()))
                    stale.push_back(entry.path());
            }
            for (const auto& path : stale) {
                // The key goes with the file, so that keys.txt does not grow with outputs that no
                // longer exist.
                keys.erase(fs::relative(path, options.out).string());
                fs::remove(path);
            }
        }
    }

    // Packs the members in the given order into the file and returns the hash of the finished zip.
    // The caller moves it into place.
    std::string ZipBundle(const std::vector<const Output*>& members, const fs::path& aside) {
        fs::create_directories(aside.parent_path());
        int error = 0;
        zip_t* archive = zip_open(aside.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive) throw std::runtime_error("cannot make the zip " + aside.string());
        for (const Output* member : members) {
            // libzip reads the file when the archive is closed and not here, so the members must
            // stay in place until then.
            zip_source_t* source = zip_source_file(archive, member->file.string().c_str(), 0, -1);
            const std::string entry = member->id + member->extension;
            const zip_int64_t index =
                source ? zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                // The archive takes over the source when the entry is added. On failure it still
                // belongs to this function and must be freed.
                if (source) zip_source_free(source);
                zip_discard(archive);
                throw std::runtime_error("cannot add " + entry + " to " + aside.string());
            }
            // Pictures and sounds are stored: PNG is compressed already and WAV opens faster.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
            // Each entry is marked as a regular Unix file with mode 0644, so that the permissions
            // on the baking machine do not change the hash.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, 0100644u << 16);
        }
        // This is where the zip is really written. After a failure the archive is still open, so
        // its message is read first and the archive is discarded after that.
        if (zip_close(archive) != 0) {
            const std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("cannot write " + aside.string() + ": " + why);
        }
        const auto bytes = ReadFile(aside);
        return HashHex(bytes.data(), bytes.size());
    }

    // Brings each bundle up to date, then clears the folder of everything else and writes the
    // manifest. Bundles come in the order in which the recipes first name them, and members in
    // recipe order.
    void WriteBundles(BakeReport& report) {
        std::vector<std::string> order;
        std::map<std::string, std::vector<const Output*>> members;
        for (const Output& output : outputs) {
            if (output.bundle.empty()) continue;
            if (!members.contains(output.bundle)) order.push_back(output.bundle);
            members[output.bundle].push_back(&output);
        }
        boost::json::object bundleFiles, resources;
        std::set<fs::path> live;
        for (const std::string& name : order) {
            std::string bundleKey;
            for (const Output* member : members[name])
                bundleKey += member->id + "=" + member->key + ";";
            // Changes when a member is added, removed, moved within the order or made from
            // something else, and any of these calls for a new zip.
            bundleKey = HashText(bundleKey);
            const std::string keyName = "bundle:" + name;
            std::string hash;
            const fs::path file = options.out / "bundles" / name;
            if (const auto known = keys.find(keyName); known != keys.end()) {
                // Both halves are hex, so the first colon is the border between the members' key
                // and the zip's hash.
                const auto at = known->second.find(':');
                if (at != std::string::npos && known->second.substr(0, at) == bundleKey &&
                    fs::exists(file)) {
                    hash = known->second.substr(at + 1);
                }
            }
            // An empty hash means there is no usable zip. The new one is made beside the old and
            // renamed, so a failure leaves the old bundle as it was.
            if (hash.empty()) {
                const fs::path aside = file.string() + ".part";
                hash = ZipBundle(members[name], aside);
                fs::rename(aside, file);
                keys[keyName] = bundleKey + ":" + hash;
            }
            live.insert(file);
            const auto length = static_cast<std::int64_t>(fs::file_size(file));
            bundleFiles[name] = {{"Hash", hash}, {"Length", length}, {"IncludeType", 0}};
            for (const Output* member : members[name]) {
                resources[member->id] = {{"Path", ""}, {"BundleName", name}};
            }
            report.bundles.push_back(name);
        }
        const fs::path manifestPath = options.out / "bundles" / kManifestName;
        // Counts as live, or the sweep below would remove the manifest along with old bundles.
        live.insert(manifestPath);
        if (fs::exists(options.out / "bundles")) {
            std::vector<fs::path> stale;
            for (const auto& entry : fs::recursive_directory_iterator(options.out / "bundles")) {
                if (entry.is_regular_file() && !live.contains(entry.path()))
                    stale.push_back(entry.path());
            }
            for (const auto& path : stale) fs::remove(path);
        }
        for (auto it = keys.begin(); it != keys.end();) {
            // "bundle:" has seven letters, and the name comes after them. Keys of ordinary files
            // do not start with it and are left alone here.
            const bool gone =
                it->first.starts_with("bundle:") && !members.contains(it->first.substr(7));
            it = gone ? keys.erase(it) : std::next(it);
        }
        const boost::json::object manifest{{"CurrentVersion", version},
                                           {"CurrentBuildId", build},
                                           {"BundleFiles", bundleFiles},
                                           {"AssetResources", resources}};
        const std::string text = boost::json::serialize(manifest) + "\n";
        // Written only if the text differs, so a bake that changes nothing leaves the manifest
        // untouched.
        if (!fs::exists(manifestPath) ||
            ReadFile(manifestPath) != std::vector<std::uint8_t>(text.begin(), text.end())) {
            WriteText(manifestPath, text);
        }
    }

    // Every picture on a deep-blue sheet, grouped by where it goes, with its name below.
    void DrawSheet(Glyphs& glyphs) {
        constexpr int kCell = 150, kColumns = 12, kPicture = 118, kHeader = 54, kTitle = 90;
        std::vector<std::pair<std::string, std::vector<const Output*>>> groups;
        for (const Output& output : outputs) {
            if (output.extension != ".png") continue;
            const std::string group =
                output.bundle.empty() ? "builtin/" + output.builtin : output.bundle;
            // A new group starts whenever the target changes in output order, so a target that
            // comes back later gets a second heading.
            if (groups.empty() || groups.back().first != group) groups.push_back({group, {}});
            groups.back().second.push_back(&output);
        }
        int height = kTitle;
        for (const auto& [name, list] : groups) {
            // Rounds up to whole rows: 13 pictures give (13 + 11) / 12 = 2. The placing below
            // advances by the same sum, and the two must agree for the cells to fit the sheet.
            height += kHeader + kCell * static_cast<int>((list.size() + kColumns - 1) / kColumns);
        }
        const int width = kColumns * kCell + 40;
        Canvas sheet(width, height + 20);
        // The ground row by row: the sheet is large and one colour per row is enough.
        const Colour top = ParseColour("#16245a"), bottom = ParseColour("#070c22");
        for (int y = 0; y < sheet.Height(); ++y) {
            // The sheet is 20 rows taller than height, so the blend is held at 1 for the last
            // ones.
            const float t = std::min(1.0f, static_cast<float>(y) / static_cast<float>(height));
            const Rgba colour = top.Mix(bottom, t).Premultiplied();
            for (int x = 0; x < sheet.Width(); ++x) sheet.At(x, y) = colour;
        }
        const Colour gold = ParseColour("#f3cf6b"), pale = ParseColour("#aab8e0");
        const Canvas title = glyphs.Text("Drumvale sample content", 40, gold, true);
        sheet.Draw(title, 20, 24, static_cast<float>(title.Width()),
                   static_cast<float>(title.Height()));
        struct Cell {
            const Output* output;
            int x, y;
        };
        std::vector<Cell> cells;
        int y = kTitle;
        for (const auto& [name, list] : groups) {
            const Canvas header = glyphs.Text(name, 26, gold, true);
            sheet.Draw(header, 20, static_cast<float>(y + 12), static_cast<float>(header.Width()),
                       static_cast<float>(header.Height()));
            y += kHeader;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Places are worked out before the threads start, which then just read them.
                // Picture 13 of a group is in column 1 of row 1, at x = 20 + 150 = 170.
                cells.push_back({list[i], 20 + static_cast<int>(i % kColumns) * kCell,
                                 y + static_cast<int>(i / kColumns) * kCell});
            }
            y += kCell * static_cast<int>((list.size() + kColumns - 1) / kColumns);
        }
        // The cells are drawn on several threads: each writes only inside its own square, and
        // reading the pictures back took most of a fresh build's bake.
        OnThreads(cells.size(), [&](std::size_t i, Glyphs& fonts) {
            const Cell& cell = cells[i];
            const Canvas picture = Canvas::LoadPng(cell.output->file);
            const int w = picture.Width(), h = picture.Height();
            // Fits the longer side to 118 and keeps the proportions: a 256 × 306 card becomes
            // about 99 × 118. Small pictures are enlarged in the same way.
            const float scale = static_cast<float>(kPicture) / static_cast<float>(std::max(w, h));
            const float pw = static_cast<float>(w) * scale, ph = static_cast<float>(h) * scale;
            sheet.Draw(picture, static_cast<float>(cell.x) + (kCell - pw) / 2,
                       static_cast<float>(cell.y) + (kPicture - ph) / 2 + 2, pw, ph);
            std::string label = cell.output->id;
            Canvas caption = fonts.Text(label, 15, pale);
            // Takes off one letter at a time and measures again with the dots, until the caption
            // fits 142 pixels or two letters are left.
            while (caption.Width() > kCell - 8 && label.size() > 2) {
                label.pop_back();
                caption = fonts.Text(label + "…", 15, pale);
            }
            sheet.Draw(
                caption,
                static_cast<float>(cell.x) + (kCell - static_cast<float>(caption.Width())) / 2,
                static_cast<float>(cell.y + kPicture + 6), static_cast<float>(caption.Width()),
                static_cast<float>(caption.Height()));
        });
        sheet.SavePng(options.out / "contact_sheet.png");
    }
};

}  // namespace

// Gives the SHA-256 of the bytes as 64 lower-case hex digits. It serves for the keys of outputs
// and bundles and for the bundle hashes in the manifest.
std::string HashHex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 failed");
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first, so 0x0f is written 0f and each byte takes two
        // digits.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// The Kitchen lives until Run returns, which is as long as its references to the recipes and
// options are used. Failures come out as exceptions.
BakeReport Bake(const std::vector<RecipeLine>& recipes, const BakeOptions& options) {
    return Kitchen(recipes, options).Run();
}

}  // namespace Velkar::Baker
