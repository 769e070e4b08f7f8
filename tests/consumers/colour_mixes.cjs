// colorjs.io's reading of the program's colours: for each query (two stop
// colours, a space, a hue direction, a fraction of the run and the
// program's colour there), colorjs.io's own interpolation
// (range(a, b, {space, hue})) taken to sRGB, whether it lies inside sRGB,
// its CSS gamut mapping (toGamut({method: "css"})) in 0..255, and the
// deltaEOK between that and the program's colour.
//   NODE_PATH=READERS/node_modules node colour_mixes.cjs < queries.json > answers.json
const Color = require("colorjs.io").default;

async function main() {
    let input = "";
    for await (const chunk of process.stdin) {
        input += chunk;
    }
    const answers = JSON.parse(input).map(q => {
        const mixed = Color.range(q.from, q.to, { space: q.space, hue: q.hue })(q.t).to("srgb");
        // Read before the mapping, which changes the colour it is given.
        const inside = mixed.inGamut("srgb");
        const raw = mixed.coords.map(c => c * 255);
        const mapped = mixed.clone().toGamut({ method: "css" });
        return {
            inside,
            raw,
            mapped: mapped.coords.map(c => c * 255),
            deltaE: mapped.deltaE(new Color(q.ours), "OK"),
        };
    });
    process.stdout.write(JSON.stringify(answers));
}

main().catch(error => {
    console.error(error);
    process.exit(1);
});
