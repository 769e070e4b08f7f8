// Renders each BBCode line of a JSON array on standard input to HTML with
// @bbob/parser and @bbob/preset-html5, and writes the HTML lines as a JSON
// array. The preset reads [size=N] as N tenths of an em; forums that write
// the legacy 1..7 scale mean HTML's <font size>, so the preset's own size tag
// is replaced, through its extend, by the HTML standard's mapping of those
// sizes to CSS.
const html = require("@bbob/html").default;
const presetHTML5 = require("@bbob/preset-html5").default;

const legacySizes = ["x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"];

const preset = presetHTML5.extend((tags) => ({
  ...tags,
  size: (node) => {
    const value = Object.values(node.attrs || {})[0];
    const size = legacySizes[Number(value) - 1];
    return {
      tag: "span",
      attrs: size ? { style: `font-size: ${size};` } : {},
      content: node.content,
    };
  },
}));

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => (input += chunk));
process.stdin.on("end", () => {
  const lines = JSON.parse(input);
  process.stdout.write(JSON.stringify(lines.map((line) => html(line, preset()))));
});
