// Reads the dynamic symbol table of an ELF shared object without running it or any outside tool.
#include "interfaces/ExportCheck.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace tovra::interfaces {
namespace {

// Symbols every shared object carries that no interface is about.
bool IsLinkerHousekeeping(const std::string& name) {
  // Built once, on the first call. Names listed here never reach the export list, so they cannot
  // show up as extra exports.
  static const std::set<std::string> names = {"_init", "_fini", "_edata", "_end", "__bss_start"};
  return names.count(name) != 0;
}

// One walk serves both ELF classes, whose structures differ in layout. The bind and type readers
// are passed as functions because the ELF macros cannot be template arguments. On failure, names
// may already hold part of the symbols; the caller clears them.
template <class Ehdr, class Shdr, class Sym, unsigned char (*Bind)(unsigned char), unsigned char (*Type)(unsigned char)>
bool ReadSymbols(const std::vector<char>& file, std::vector<std::string>& names, std::string& error) {
  // Compares by subtraction so that a huge offset plus size cannot wrap around. In a 100-byte
  // file, offset 90 with size 20 fails because 20 exceeds the 10 bytes left; the first test keeps
  // that subtraction from going below zero.
  auto inside = [&file](uint64_t offset, uint64_t size) {
    return offset <= file.size() && size <= file.size() - offset;
  };
  if (!inside(0, sizeof(Ehdr))) return error = "file too short for an ELF header", false;
  Ehdr header;
  // Copied out rather than cast in place, since the byte buffer promises no alignment for the
  // structure.
  std::memcpy(&header, file.data(), sizeof header);
  if (header.e_type != ET_DYN) return error = "not a shared object", false;
  // The entry size must equal the structure's, because the whole table is copied below as one
  // array.
  if (header.e_shentsize != sizeof(Shdr) || !inside(header.e_shoff, uint64_t(header.e_shnum) * sizeof(Shdr)))
    return error = "bad section header table", false;
  std::vector<Shdr> sections(header.e_shnum);
  std::memcpy(sections.data(), file.data() + header.e_shoff, sections.size() * sizeof(Shdr));
  bool found = false;
  for (const Shdr& section : sections) {
    if (section.sh_type != SHT_DYNSYM) continue;
    found = true;
    // For a dynamic symbol section, sh_link is the index of its string table, so it is checked
    // before it is used as a subscript.
    if (section.sh_link >= sections.size() || section.sh_entsize != sizeof(Sym) ||
        !inside(section.sh_offset, section.sh_size))
      return error = "bad dynamic symbol table", false;
    const Shdr& strings = sections[section.sh_link];
    if (!inside(strings.sh_offset, strings.sh_size)) return error = "bad dynamic string table", false;
    const size_t count = section.sh_size / sizeof(Sym);
    // Entry 0 of an ELF symbol table is the reserved null symbol. An empty table gives count 0 and
    // the loop does not run.
    for (size_t i = 1; i < count; ++i) {
      Sym symbol;
      std::memcpy(&symbol, file.data() + section.sh_offset + i * sizeof(Sym), sizeof symbol);
      const unsigned bind = Bind(symbol.st_info);
      const unsigned type = Type(symbol.st_info);
      const unsigned visibility = symbol.st_other & 0x3;
      // An undefined section index marks a symbol the module imports, not one it exports.
      if (symbol.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE)) continue;
      if (visibility == STV_HIDDEN || visibility == STV_INTERNAL) continue;
      if (type == STT_SECTION || type == STT_FILE) continue;
      if (symbol.st_name >= strings.sh_size) return error = "bad symbol name", false;
      const char* start = file.data() + strings.sh_offset + symbol.st_name;
      // The read stops at the end of the string table even without a terminator: with a table of
      // 50 bytes and st_name 45, at most 5 bytes are read.
      const std::string name(start, strnlen(start, strings.sh_size - symbol.st_name));
      if (!name.empty() && !IsLinkerHousekeeping(name)) names.push_back(name);
    }
  }
  if (!found) return error = "no dynamic symbol table", false;
  return true;
}

unsigned char Bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char Type32(unsigned char info) { return ELF32_ST_TYPE(info); }
unsigned char Bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char Type64(unsigned char info) { return ELF64_ST_TYPE(info); }

}  // namespace

bool ReadExportedSymbols(const std::string& path, std::vector<std::string>& names, std::string& error) {
  names.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot open " + path, false;
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first, so the identification bytes read here and below exist.
  if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0)
    return error = path + " is not an ELF file", false;
  // The structures are copied without byte swapping.
  if (file[EI_DATA] != ELFDATA2LSB) return error = path + " is not little-endian", false;
  bool ok = false;
  if (file[EI_CLASS] == ELFCLASS64)
    ok = ReadSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, Bind64, Type64>(file, names, error);
  else if (file[EI_CLASS] == ELFCLASS32)
    ok = ReadSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, Bind32, Type32>(file, names, error);
  else
    error = "unknown ELF class";
  if (!ok) {
    error = path + ": " + error;
    names.clear();
    return false;
  }
  // Sorting has to come first, because unique only drops neighbouring duplicates.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return true;
}

TExportReport CheckModuleExports(const std::string& path, const std::vector<std::string>& interfaceNames,
                                 const std::vector<std::string>& required, const std::vector<std::string>& allowed) {
  TExportReport report;
  report.Read = ReadExportedSymbols(path, report.Exported, report.Error);
  if (!report.Read) return report;
  const std::set<std::string> exported(report.Exported.begin(), report.Exported.end());
  for (const std::string& name : required)
    if (exported.count(name) == 0) report.Missing.push_back(name);
  // The required names are not added here, so an exported name that is only in required is
  // reported as extra.
  std::set<std::string> known(interfaceNames.begin(), interfaceNames.end());
  known.insert(allowed.begin(), allowed.end());
  for (const std::string& name : report.Exported)
    if (known.count(name) == 0) report.Extra.push_back(name);
  return report;
}

std::string TExportReport::Describe() const {
  // Stays empty exactly when Clean() is true.
  std::string text;
  if (!Read) text += "unreadable: " + Error + "\n";
  for (const std::string& name : Missing) text += "missing export: " + name + "\n";
  for (const std::string& name : Extra) text += "extra export: " + name + "\n";
  return text;
}

}  // namespace tovra::interfaces
