// Cleans each HTML line of a JSON array on standard input with sanitize-html
// and the allowlist of a rich editor: b, i, u, s, a with its address, and
// span with the CSS properties color, background and font-size. Writes the
// cleaned lines as a JSON array.
const sanitizeHtml = require("sanitize-html");

const hex = /^#[0-9a-fA-F]{6}$/;
const allowlist = {
  allowedTags: ["b", "i", "u", "s", "a", "span"],
  allowedAttributes: { a: ["href"], span: ["style"] },
  allowedStyles: {
    span: {
      color: [hex],
      background: [hex],
      "font-size": [/^(x-small|small|medium|large|x-large|xx-large|xxx-large)$/],
    },
  },
  allowedSchemes: ["http", "https", "mailto"],
};

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => (input += chunk));
process.stdin.on("end", () => {
  const lines = JSON.parse(input);
  process.stdout.write(JSON.stringify(lines.map((line) => sanitizeHtml(line, allowlist))));
});
