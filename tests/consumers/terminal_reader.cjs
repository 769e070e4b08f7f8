// Writes each line of a JSON array on standard input into a terminal of its
// own (@xterm/headless), below a marker line, and reports what the terminal
// made of it, as a JSON array: the cells the line filled, each with its
// text, width, colours and flags; the OSC 8 hyperlinks the parser saw and
// the cursor column at each; every title change and bell; the modes, the
// buffer and the cursor row before and after; and the attributes of a
// character written after the line, which show whether the line left its
// colours and flags behind.
const { Terminal } = require("@xterm/headless");

const COLUMNS = 400;
const MARKER = "MARK";

function colour(cell, plane) {
  const rgb = plane === "fg" ? cell.isFgRGB() : cell.isBgRGB();
  const palette = plane === "fg" ? cell.isFgPalette() : cell.isBgPalette();
  const value = plane === "fg" ? cell.getFgColor() : cell.getBgColor();
  if (rgb) {
    return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
  }
  return palette ? ["palette", value] : null;
}

// A cell in a hyperlink reports itself underlined (xterm draws links with a
// dashed line), so the underline the text asked for is read from the SGR
// flag itself, and the link from the cell's link id: fields of xterm's own
// cell, which this pinned version has (checked, so that a change fails).
const SGR_UNDERLINE = 1 << 28;

function describe(cell) {
  if (typeof cell.fg !== "number" || !cell.extended) {
    throw new Error("this @xterm/headless has no fg and extended in its cells");
  }
  return {
    text: cell.getChars(),
    width: cell.getWidth(),
    colour: colour(cell, "fg"),
    background: colour(cell, "bg"),
    bold: cell.isBold() !== 0,
    italic: cell.isItalic() !== 0,
    underline: (cell.fg & SGR_UNDERLINE) !== 0,
    linked: cell.hasExtendedAttrs() !== 0 && cell.extended.urlId !== 0,
    strike: cell.isStrikethrough() !== 0,
    inverse: cell.isInverse() !== 0,
  };
}

function modesOf(terminal) {
  return { ...terminal.modes, buffer: terminal.buffer.active.type };
}

const write = (terminal, data) => new Promise((done) => terminal.write(data, done));

async function read(line) {
  const terminal = new Terminal({ cols: COLUMNS, rows: 6, allowProposedApi: true });
  const links = [];
  const titles = [];
  let bells = 0;
  terminal.parser.registerOscHandler(8, (data) => {
    links.push({ data, column: terminal.buffer.active.cursorX });
    return false; // the terminal's own handling goes on
  });
  terminal.onTitleChange((title) => titles.push(title));
  terminal.onBell(() => (bells += 1));

  await write(terminal, MARKER + "\r\n");
  const before = modesOf(terminal);
  await write(terminal, line);
  const buffer = terminal.buffer.active;
  const end = { row: buffer.cursorY, column: buffer.cursorX };
  const after = modesOf(terminal);
  const row = buffer.getLine(1);
  const cells = [];
  for (let x = 0; x < end.column && row; x += 1) {
    cells.push(describe(row.getCell(x)));
  }
  await write(terminal, "z");
  const following = describe(buffer.getLine(buffer.cursorY).getCell(buffer.cursorX - 1));
  const marker = buffer.getLine(0).translateToString(true);
  const rowsBelow = [2, 3, 4, 5].map((y) => buffer.getLine(y).translateToString(true));
  terminal.dispose();
  return { cells, links, titles, bells, before, after, end, following, marker, rowsBelow };
}

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => (input += chunk));
process.stdin.on("end", async () => {
  const lines = JSON.parse(input);
  const readings = [];
  for (const line of lines) {
    readings.push(await read(line));
  }
  process.stdout.write(JSON.stringify(readings));
});
